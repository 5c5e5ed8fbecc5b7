// PCX pictures and the colour table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/drawing.h"

namespace kit {

// 256 entries of red, green, blue.
using Palette = std::array<std::uint8_t, 768>;

// Status of the picture operations.
enum PcxStatus : int {
  kPcxDone = 1,
  kPcxCannotOpen = 0,
  kPcxNotVersion3 = -1,   // manufacturer not 10 or version not 5
  kPcxNotRle = -2,        // encoding not 1
  kPcxGeneralError = -3,  // no palette marker, or a broken or truncated file
};

PcxStatus ReadPcxInfo(const std::string& file, std::int16_t& width, std::int16_t& height, std::int16_t& colours,
                      Palette& palette);
PcxStatus ShowPcx(PixelMode mode, int x, int y, const std::string& file);
int GetPalette(Palette& palette, int first, int last);
void FadePalette(const Palette& palette, int first, int last, int speed);

}  // namespace kit
