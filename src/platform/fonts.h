// The text font used by DrawText.
#pragma once

#include <array>
#include <cstdint>

namespace kit {

constexpr int kFontRecordSize = 4098;
// Byte 0 width, byte 1 height, then 256 glyphs of 16 row bytes.
using FontRecord = std::array<std::uint8_t, kFontRecordSize>;

void SetFont(const FontRecord& font);

// The kit's own 8x14 font, installed by a successful DetectSvgaChip.
const FontRecord& BuiltinFont();

}  // namespace kit
