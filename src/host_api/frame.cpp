/*
 * Widens the 6-bit table once into 256 opaque colours, then maps each index through it. Rows land
 * pitch pixels apart, so out may be wider than width.
 */
#include "host_api/frame.h"

#include <array>

namespace kit {

void ConvertFrame(std::span<const std::uint8_t> indices, int width, int height, std::span<const std::uint8_t, 768> dac,
                  std::uint32_t* out, std::size_t pitch, PixelOrder order) {
  std::array<std::uint32_t, 256> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t r = Widen6(dac[3 * i]), g = Widen6(dac[3 * i + 1]), b = Widen6(dac[3 * i + 2]);
    // Argb keeps red in bits 16-23; RgbaBytes swaps red and blue, so little-endian bytes read R,
    // G, B, A.
    colours[i] = 0xFF000000u | g << 8 | (order == PixelOrder::Argb ? r << 16 | b : b << 16 | r);
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = indices.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* row = out + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) row[x] = colours[src[x]];
  }
}

}  // namespace kit
