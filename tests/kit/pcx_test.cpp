// Reading PCX files: statuses, decoding, and files that lie about themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/pictures.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/same_pixels.h"
#include "support/wide_decoding.h"

namespace {

using fixtures::Bytes;

class Pcx : public kittest::KitTest {
 protected:
  int Info(const Bytes& file) {
    fixtures::WriteFile("T.PCX", file);
    width = height = colours = -7;
    palette.fill(0xEE);
    return kit::ReadPcxInfo("T.PCX", width, height, colours, palette);
  }
  int Show(const Bytes& file) {
    fixtures::WriteFile("T.PCX", file);
    return kit::ShowPcx(kit::kPixelSet, 0, 0, "T.PCX");
  }
  static Bytes Encode(void (*edit)(fixtures::Pcx&)) {
    auto p = fixtures::PatternPcx(10, 6);
    edit(p);
    return fixtures::EncodePcx(p);
  }

  fixtures::TempDir dir;
  std::int16_t width = 0, height = 0, colours = 0;
  kit::Palette palette{};
};

TEST_F(Pcx, AGoodFileGivesItsSizeColoursPaletteAndPixels) {
  auto p = fixtures::PatternPcx(10, 6);
  p.xmin = 5;  // only the size counts, not the window
  p.ymin = 2;
  p.bitsPerPixel = 4;
  ASSERT_EQ(Info(fixtures::EncodePcx(p)), 1);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 6);
  EXPECT_EQ(colours, 16);
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), p.palette.begin()));

  ASSERT_EQ(kit::ShowPcx(kit::kPixelSet, 30, 40, "T.PCX"), 1);
  EXPECT_EQ(Pixel(30, 40), 0);
  EXPECT_EQ(Pixel(39, 45), (9 + 15) & 0xFF);
  EXPECT_EQ(Pixel(40, 45), 0);  // the padding byte is not drawn
  EXPECT_EQ(kit::ShowPcx(kit::kPixelSet, 0, 0, "NONE.PCX"), 0);
  EXPECT_EQ(Info({}), -3);
}

TEST_F(Pcx, StatusesAndWhatTheyLeaveSet) {
  struct Case {
    const char* name;
    Bytes file;
    int info, show;
    bool sizeSet;
  } cases[] = {
      {"manufacturer", Encode([](auto& p) { p.manufacturer = 0; }), -1, -1, false},
      {"version", Encode([](auto& p) { p.version = 3; }), -1, -1, false},
      {"encoding", Encode([](auto& p) { p.encoding = 2; }), -2, -2, false},
      {"marker", Encode([](auto& p) { p.marker = 0; }), -3, 1, true},
      {"no palette", Encode([](auto& p) { p.withPalette = false; }), -3, 1, true},
      // Our own checks: what cannot be shown right is a general error.
      {"nine bits per pixel", Encode([](auto& p) { p.bitsPerPixel = 9; }), -3, 1, false},
      {"width below 1", Encode([](auto& p) { p.width = 0; }), -3, -3, false},
      {"bytes per line 0", Encode([](auto& p) { p.bytesPerLine = 0; }), 1, -3, true},
      {"width beyond bytes per line", Encode([](auto& p) { p.bytesPerLine = 4; }), 1, -3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Info(c.file), c.info);
    EXPECT_EQ(width != -7, c.sizeSet);
    if (c.info != 1) {
      EXPECT_EQ(palette[0], 0xEE);  // the palette is written only on success
    }
    EXPECT_EQ(Show(c.file), c.show);
  }
}

TEST_F(Pcx, EveryTruncationGivesAStatusAndNoReadOutsideTheFile) {
  const Bytes whole = fixtures::EncodePcx(fixtures::PatternPcx(33, 21));
  const std::size_t imageEnd = whole.size() - 769;
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // Only the byte 769 from the end is looked at for the marker.
    const bool marker = n >= 128 + 769 && cut[n - 769] == 12;
    EXPECT_EQ(Info(cut), marker ? 1 : -3);
    const int show = Show(cut);
    EXPECT_EQ(show, n < 128 || n < imageEnd ? -3 : 1);
  }
}

TEST_F(Pcx, ARunIsCutAtTheEndOfItsLine) {
  // Two lines of 4: a run of 6 fives would cross into line 2; the rest is dropped.
  Bytes f = Encode([](auto& p) {
    p.width = 4;
    p.height = 2;
    p.pixels.assign(8, 0);
  });
  f.resize(128);
  f.insert(f.end(), {0xC6, 5, 1, 2, 3, 4});
  Clear(9);
  ASSERT_EQ(Show(f), 1);
  EXPECT_TRUE(fixtures::SamePixels(Block(0, 0, 4, 1), std::vector<std::uint8_t>{5, 5, 5, 5, 9, 1, 2, 3, 4, 9}, 5));
}

TEST_F(Pcx, ATruncatedImageKeepsTheLinesDecodedSoFar) {
  auto p = fixtures::PatternPcx(8, 8);
  p.withPalette = false;
  Bytes f = fixtures::EncodePcx(p);
  f.resize(128 + 8 * 3);  // no runs in this pattern: three whole lines
  Clear(9);
  EXPECT_EQ(Show(f), -3);
  EXPECT_EQ(Pixel(7, 2), (7 + 6) & 0xFF);
  EXPECT_EQ(Pixel(0, 3), 9);
}

TEST_F(Pcx, HugeHeadersAreDecodedOnlyAsFarAsTheFileGoes) {
  // 32767 lines of 65534 bytes promised, a few bytes given.
  Bytes f = Encode([](auto&) {});
  f[8] = 0xFE, f[9] = 0x7F, f[10] = 0xFE, f[11] = 0x7F, f[66] = 0xFE, f[67] = 0xFF;
  f.resize(200);
  EXPECT_EQ(Show(f), -3);
  EXPECT_EQ(Info(f), -3);
}

}  // namespace

namespace {

// The decoder against a plain one written from the format's rules, on random
// token streams, with and without wide registers: long and short literal
// stretches, runs of every count (0 and ones that cross a line's end), values
// that look like count bytes, stretches and runs just either side of 32
// pixels, and pictures larger than the decoder's 64 KB block.
TEST_F(Pcx, DecodesRandomStreamsLikeAPlainDecoder) {
  struct Restore {
    bool wide = kit::UseWideDecoding(true);
    ~Restore() { kit::UseWideDecoding(wide); }
  } restore;
  std::mt19937 rng(1234);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (const bool wide : {true, false}) {
    kit::UseWideDecoding(wide);
    for (int round = 0; round < 90; ++round) {
      SCOPED_TRACE(testing::Message() << (wide ? "wide" : "narrow") << " round " << round);
      const bool large = round % 10 == 9;
      const int w_ = large ? 640 : pick(1, 640), h_ = large ? pick(300, 480) : pick(1, 40);
      const int bpl = w_ + pick(0, 3) * (round % 2);  // bytes per line
      Bytes f = Encode([](auto&) {});
      f[8] = static_cast<std::uint8_t>((w_ - 1) & 0xFF), f[9] = static_cast<std::uint8_t>((w_ - 1) >> 8);
      f[10] = static_cast<std::uint8_t>((h_ - 1) & 0xFF), f[11] = static_cast<std::uint8_t>((h_ - 1) >> 8);
      f[66] = static_cast<std::uint8_t>(bpl & 0xFF), f[67] = static_cast<std::uint8_t>(bpl >> 8);
      f.resize(128);
      const int literalBias = pick(0, 10);     // from mostly runs to mostly literal pixels
      const bool nearBlocks = round % 3 == 2;  // stretches and runs of about 32
      const std::size_t wanted = static_cast<std::size_t>(bpl) * h_ * 3 / 2 + 200;
      while (f.size() < wanted) {
        if (nearBlocks) {
          static constexpr int kStretches[] = {0, 0, 1, 2, 31, 32, 33, 34, 62, 63};
          static constexpr int kRuns[] = {0, 1, 2, 31, 32, 33, 63};
          for (int k = kStretches[pick(0, 9)]; k > 0; --k) f.push_back(static_cast<std::uint8_t>(pick(0, 191)));
          f.push_back(static_cast<std::uint8_t>(192 + kRuns[pick(0, 6)]));
          f.push_back(static_cast<std::uint8_t>(pick(0, 255)));
        } else if (pick(0, 10) < literalBias) {
          f.push_back(static_cast<std::uint8_t>(pick(0, 191)));
        } else {
          f.push_back(static_cast<std::uint8_t>(192 + pick(0, 63)));
          f.push_back(static_cast<std::uint8_t>(pick(0, 255)));
        }
      }
      // The plain decoder.
      std::vector<std::uint8_t> expected(static_cast<std::size_t>(h_) * w_);
      std::size_t at = 128;
      int decodedLines = 0;
      for (int y = 0; y < h_; ++y) {
        std::vector<std::uint8_t> line;
        while (line.size() < static_cast<std::size_t>(bpl) && at < f.size()) {
          const std::uint8_t b = f[at++];
          if (b < 192) {
            line.push_back(b);
          } else if (at < f.size()) {
            const std::uint8_t v = f[at++];
            for (int k = 0; k < (b & 63) && line.size() < static_cast<std::size_t>(bpl); ++k) line.push_back(v);
          }
        }
        if (line.size() < static_cast<std::size_t>(bpl)) break;
        std::copy_n(line.begin(), w_, expected.begin() + static_cast<std::ptrdiff_t>(y) * w_);
        ++decodedLines;
      }
      ASSERT_EQ(decodedLines, h_);  // the stream is long enough
      f.resize(at);                 // and ends right after the last line
      Clear(0);
      ASSERT_EQ(Show(f), 1);
      ASSERT_TRUE(fixtures::SamePixels(Block(0, 0, w_ - 1, h_ - 1), expected, w_));
      // One byte less: the last line is cut short.
      f.pop_back();
      EXPECT_EQ(Show(f), -3);
    }
  }
}

}  // namespace
