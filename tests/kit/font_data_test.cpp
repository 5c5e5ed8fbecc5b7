// The two fonts the program ships, checked as the records it really loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "support/fixtures.h"

namespace {

constexpr int kRowBytes = 16;

const std::uint8_t* Glyph(const std::vector<std::uint8_t>& font, int code) { return &font[2 + kRowBytes * code]; }

struct ShippedFont {
  const char* name;
  std::vector<std::uint8_t> record;
  int minHeight, maxHeight;  // the cell heights the program can lay out
};

std::vector<ShippedFont> ShippedFonts() {
  const kit::FontRecord& builtin = kit::BuiltinFont();
  return {
      // Captions sit in 15-pixel rows: a taller cell would cover the button edge below them.
      {"digital.fnt", fixtures::ReadFile(KORVEL_DIGITAL_FONT), 1, 15},
      {"built-in", {builtin.begin(), builtin.end()}, 14, 14},
  };
}

TEST(FontData, ShippedFontsAreCompleteAndDistinct) {
  for (const ShippedFont& f : ShippedFonts()) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(f.record.size(), std::size_t{kit::kFontRecordSize});
    EXPECT_EQ(f.record[0], 8);
    const int height = f.record[1];
    EXPECT_GE(height, f.minHeight);
    EXPECT_LE(height, f.maxHeight);

    for (int c = 0; c < 256; ++c) {
      const std::uint8_t* g = Glyph(f.record, c);
      for (int r = height; r < kRowBytes; ++r) EXPECT_EQ(g[r], 0) << "glyph " << c << " below its cell, row " << r;
    }
    EXPECT_TRUE(std::all_of(Glyph(f.record, ' '), Glyph(f.record, ' ') + kRowBytes, [](int b) { return b == 0; }))
        << "space is not blank";

    // Bits of column 7 of one character meeting column 0 of the next, row by row.
    std::uint16_t rightEdge = 0, leftEdge = 0;
    for (int c = 33; c <= 126; ++c) {
      const std::uint8_t* g = Glyph(f.record, c);
      EXPECT_TRUE(std::any_of(g, g + kRowBytes, [](int b) { return b != 0; })) << "'" << char(c) << "' is blank";
      for (int d = 33; d < c; ++d) {
        EXPECT_FALSE(std::equal(g, g + kRowBytes, Glyph(f.record, d)))
            << "'" << char(c) << "' looks like '" << char(d) << "'";
      }
      for (int r = 0; r < kRowBytes; ++r) {
        if (g[r] & 0x01) rightEdge |= static_cast<std::uint16_t>(1u << r);
        if (g[r] & 0x80) leftEdge |= static_cast<std::uint16_t>(1u << r);
      }
    }
    EXPECT_EQ(rightEdge & leftEdge, 0) << "neighbouring characters can touch";
  }
}

}  // namespace
