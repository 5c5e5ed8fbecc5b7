#include "host_api/frame.h"

#include <array>

namespace kit {

void ConvertFrame(std::span<const std::uint8_t> indices, int width, int height, std::span<const std::uint8_t, 768> dac,
                  std::uint32_t* out, std::size_t pitch) {
  std::array<std::uint32_t, 256> argb;
  for (std::size_t i = 0; i < argb.size(); ++i)
    argb[i] = 0xFF000000u | Widen6(dac[3 * i]) << 16 | Widen6(dac[3 * i + 1]) << 8 | Widen6(dac[3 * i + 2]);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = indices.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* row = out + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) row[x] = argb[src[x]];
  }
}

}  // namespace kit
