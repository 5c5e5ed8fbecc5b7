// Turning the display model into 32-bit ARGB pixels for a host to present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kit {

// A 6-bit colour component as 8 bits: v << 2 | v >> 4 (0 -> 0, 63 -> 255).
constexpr std::uint32_t Widen6(std::uint8_t v) { return static_cast<std::uint32_t>((v & 63) << 2 | (v & 63) >> 4); }

// Converts `indices` through the colour table into opaque ARGB; `pitch` is
// the distance between rows of `out` in pixels.
void ConvertFrame(std::span<const std::uint8_t> indices, int width, int height, std::span<const std::uint8_t, 768> dac,
                  std::uint32_t* out, std::size_t pitch);

}  // namespace kit
