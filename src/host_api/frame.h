// Turning the display model into 32-bit pixels for a host to present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kit {

// A 6-bit colour component as 8 bits: v << 2 | v >> 4 (0 -> 0, 63 -> 255).
constexpr std::uint32_t Widen6(std::uint8_t v) { return static_cast<std::uint32_t>((v & 63) << 2 | (v & 63) >> 4); }

// How a host's surface holds a pixel: an ARGB word (SDL's ARGB8888), or
// the bytes R, G, B, A in memory (a canvas's image data; the word of a
// little-endian machine, as WebAssembly is).
enum class PixelOrder { Argb, RgbaBytes };

// Converts `indices` through the colour table into opaque pixels; `pitch`
// is the distance between rows of `out` in pixels.
void ConvertFrame(std::span<const std::uint8_t> indices, int width, int height, std::span<const std::uint8_t, 768> dac,
                  std::uint32_t* out, std::size_t pitch, PixelOrder order = PixelOrder::Argb);

}  // namespace kit
