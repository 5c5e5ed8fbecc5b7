// Writing 256-colour PCX pictures.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "raster.h"

namespace picgen {

using Indexed = Image<std::uint8_t>;

// Colour-table entries as the VGA shows them: 0 to 63 a component.
struct Dac {
  std::uint8_t r = 0, g = 0, b = 0;
};
using DacPalette = std::array<Dac, 256>;

// Version 5, run-length encoded, one plane of 8 bits, an even number of
// bytes a line and no run crossing the end of a line; the palette follows
// the image behind the marker 12, in 8-bit components as is usual for the
// format (a reader that divides them by 4 gets the DAC values back).
std::vector<std::uint8_t> EncodePcx(const Indexed& pixels, const DacPalette& palette);

std::uint8_t Expand6To8(std::uint8_t v);

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace picgen
