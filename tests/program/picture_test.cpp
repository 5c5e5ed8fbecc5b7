// ShowPicture: the palette scan and scaling, the fades, and the failure reports.
#include <gtest/gtest.h>

#include <string>

#include "picture/show_picture.h"
#include "platform/drawing.h"
#include "platform/pictures.h"
#include "platform/video.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/same_pixels.h"

namespace {

using fixtures::Bytes;

// Fixture for ShowPicture: it keeps a fixtures::TempDir for the picture files the tests write, and
// reads back the host's record of retraces, note values and tones after each call.
class Picture : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The failure reports draw text, and Expected() draws the same lines itself, so both must use
    // this one 8 by 14 font for the pixel comparison to hold.
    InstallDistinctFont(8, 14);
  }

  // The screen as the failure report must leave it: `before` with the two
  // lines drawn over it.
  static std::vector<std::uint8_t> Expected(const std::vector<std::uint8_t>& before, const std::string& line1,
                                            const std::string& line2, int fg, int bg) {
    // The screen now shows what ShowPicture left, so `before` is painted back first; the two lines
    // then go at y 64 and 80, 16 rows apart, and callers must read their own `after` before
    // calling this.
    RestoreScreen(before);
    kit::DrawText(kit::kPixelSet, fg, bg, line1, 10, 64);
    kit::DrawText(kit::kPixelSet, fg, bg, line2, 10, 80);
    return Block(0, 0, 639, 479);
  }
  static void RestoreScreen(const std::vector<std::uint8_t>& px) {
    // The screen is 640 wide and row-major, so pixel (x, y) is px[y * 640 + x]; y is widened
    // before the multiply, and each pixel is set by a one-pixel FillBox.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) kit::FillBox(kit::kPixelSet, px[static_cast<std::size_t>(y) * 640 + x], x, y, x, y);
  }
  static std::vector<std::uint8_t> Colours() {
    // The colour table is copied into a vector so that EXPECT_EQ can compare it with palette
    // bytes.
    const auto c = kit::ColourTable();
    return {c.begin(), c.end()};
  }

  fixtures::TempDir dir;
};

TEST_F(Picture, AFullScreenPictureFillsTheScreenAndItsColoursFadeIn) {
  const auto pcx = fixtures::PatternPcx(640, 480);
  fixtures::WriteFile("A.PCX", fixtures::EncodePcx(pcx));
  ShowPicture("A.PCX");
  // The pattern is (x + 3y) & 0xFF; for example, (301, 123) gives 301 + 369 = 670, and 670 & 0xFF
  // is 158.
  for (int y : {0, 123, 479})
    for (int x : {0, 301, 639}) EXPECT_EQ(Pixel(x, y), (x + 3 * y) & 0xFF) << x << "," << y;
  // A palette with no value above 63 is used unchanged.
  EXPECT_EQ(Colours(), std::vector<std::uint8_t>(pcx.palette.begin(), pcx.palette.end()));
  // Three steps out and three in, two retraces each; no beep.
  EXPECT_EQ(host.retraces, 12);
  EXPECT_EQ(host.noteValues, (std::vector<int>{1, -100, 100}));
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(Picture, ASmallerPictureCoversOnlyItsCornerAndALargerOneIsCut) {
  // Colour 7 marks every pixel the picture did not cover.
  Clear(7);
  fixtures::WriteFile("S.PCX", fixtures::EncodePcx(fixtures::PatternPcx(100, 50)));
  ShowPicture("S.PCX");
  // (99 + 147) & 0xFF is 246, the last pixel inside the 100 by 50 picture.
  EXPECT_EQ(Pixel(99, 49), (99 + 3 * 49) & 0xFF);
  EXPECT_EQ(Pixel(100, 49), 7);
  EXPECT_EQ(Pixel(99, 50), 7);

  fixtures::WriteFile("L.PCX", fixtures::EncodePcx(fixtures::PatternPcx(700, 500)));
  ShowPicture("L.PCX");
  // A 700 by 500 picture shows only its top-left 640 by 480; the corner pixel gives (639 + 1437) &
  // 0xFF, which is 2076 & 0xFF, or 28.
  EXPECT_EQ(Pixel(639, 479), (639 + 3 * 479) & 0xFF);
  EXPECT_TRUE(host.tones.empty());
}

TEST_F(Picture, EightBitPalettesAreScaledAndFewColoursReserveTwoForText) {
  // The pattern's components are all 63 or less; entry 3's red is the one
  // that may go above.
  struct Case {
    const char* name;
    int bitsPerPixel;
    std::uint8_t red3;
    bool scaled;
  } cases[] = {{"eight bit, 256 colours", 8, 200, true},
               {"a largest component of 64 is eight bit", 8, 64, true},
               {"a largest component of 63 is six bit", 8, 63, false},
               {"six bit, 64 colours", 6, 0, false},
               {"eight bit, 64 colours", 6, 200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pcx = fixtures::PatternPcx(16, 16);
    pcx.bitsPerPixel = c.bitsPerPixel;
    // Byte 9 is 3 * 3, the red component of entry 3.
    pcx.palette[9] = c.red3;
    fixtures::WriteFile("P.PCX", fixtures::EncodePcx(pcx));
    ShowPicture("P.PCX");
    const int colours = 1 << c.bitsPerPixel;
    auto expected = std::vector<std::uint8_t>(pcx.palette.begin(), pcx.palette.end());
    // Only the first 3 * colours bytes are scaled, and each is divided by 4: 200 gives 50, and 64
    // gives 16.
    if (c.scaled)
      for (int i = 0; i < 3 * colours; ++i) expected[i] = static_cast<std::uint8_t>(expected[i] / 4);
    // With 64 colours, entry 254 becomes black and entry 255 becomes grey (32, 32, 32); the
    // 256-colour cases keep every entry.
    if (colours < 128) {
      std::fill(expected.begin() + 3 * 254, expected.begin() + 3 * 255, 0);
      std::fill(expected.begin() + 3 * 255, expected.end(), 32);
    }
    EXPECT_EQ(Colours(), expected);
  }
}

struct Failure {
  const char* name;
  // An empty file means the case writes nothing, so ShowPicture finds no file.
  Bytes file;  // empty: no file at all
  std::string line1, line2;
};

TEST_F(Picture, EachFailureIsReportedWithABeepInWhiteOnBlack) {
  // Builds an 8 by 8 pattern, applies one header edit, and encodes it, so each case breaks just
  // one field.
  auto bytes = [](auto edit) {
    auto pcx = fixtures::PatternPcx(8, 8);
    edit(pcx);
    return fixtures::EncodePcx(pcx);
  };
  const Failure cases[] = {
      {"missing",
       {},
       "The file 'X.PCX' does not exist in the specified directory",
       " or there is some disk I/O problem."},
      {"manufacturer", bytes([](auto& p) { p.manufacturer = 11; }), "The file 'X.PCX' is not a v 3.0 PCX file.", ""},
      {"version", bytes([](auto& p) { p.version = 4; }), "The file 'X.PCX' is not a v 3.0 PCX file.", ""},
      {"encoding", bytes([](auto& p) { p.encoding = 0; }), "The file 'X.PCX' is not run length encoded.", ""},
      {"marker", bytes([](auto& p) { p.marker = 10; }), "The file 'X.PCX' has some general error.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first makes the missing case truly missing, whatever the case before it
    // wrote.
    std::filesystem::remove("X.PCX");
    if (!c.file.empty()) fixtures::WriteFile("X.PCX", c.file);
    // The host's records are reset and the screen is cleared to 3, so each case's tones, retraces
    // and pixels are its own.
    host.tones.clear();
    host.retraces = 0;
    Clear(3);
    const auto before = Block(0, 0, 639, 479);
    const auto colours = Colours();
    ShowPicture("X.PCX");
    const auto after = Block(0, 0, 639, 479);
    // Nothing faded, nothing drawn from the file; only the message.
    EXPECT_EQ(host.tones, (std::vector<std::pair<int, int>>{{100, 5}}));
    EXPECT_EQ(host.retraces, 0);
    EXPECT_EQ(Colours(), colours);
    EXPECT_TRUE(fixtures::SamePixels(after, Expected(before, c.line1, c.line2, 15, 0), 640));
  }
}

TEST_F(Picture, ABrokenImageAfterAGoodHeaderIsReportedInTheNewColours) {
  // Bytes per line of 0 passes the header checks but cannot be drawn: the
  // fades run, and the report uses the darkest and brightest entries.
  auto pcx = fixtures::PatternPcx(8, 8);
  pcx.bytesPerLine = 0;
  // Every entry is made grey 30, so only entries 5, 9 and 12 stand out.
  for (int k = 0; k < 256; ++k) pcx.palette[3 * k] = pcx.palette[3 * k + 1] = pcx.palette[3 * k + 2] = 30;
  pcx.palette[3 * 5] = pcx.palette[3 * 5 + 1] = pcx.palette[3 * 5 + 2] = 1;     // darkest
  pcx.palette[3 * 9] = pcx.palette[3 * 9 + 1] = pcx.palette[3 * 9 + 2] = 60;    // brightest
  pcx.palette[3 * 12] = pcx.palette[3 * 12 + 1] = pcx.palette[3 * 12 + 2] = 1;  // as dark, later: loses
  fixtures::WriteFile("B.PCX", fixtures::EncodePcx(pcx));
  Clear(3);
  const auto before = Block(0, 0, 639, 479);
  ShowPicture("B.PCX");
  EXPECT_EQ(host.retraces, 12);
  EXPECT_EQ(host.tones.size(), 1u);
  // Read before Expected(), which draws over the screen.
  const auto after = Block(0, 0, 639, 479);
  // The text is drawn in entry 5 on entry 9; entry 12 ties entry 5 for darkest, but the earlier
  // entry wins.
  EXPECT_TRUE(fixtures::SamePixels(after, Expected(before, "The file 'B.PCX' has some general error.", "", 5, 9), 640));
}

TEST_F(Picture, TheViewIsTheWholeScreenAfterEveryCall) {
  for (const bool good : {true, false}) {
    SCOPED_TRACE(good);
    std::filesystem::remove("V.PCX");
    if (good) fixtures::WriteFile("V.PCX", fixtures::EncodePcx(fixtures::PatternPcx(4, 4)));
    // A 10..20 view is set on purpose; if ShowPicture left it in place, the line below would be
    // clipped at both ends.
    ASSERT_EQ(kit::SetView(10, 10, 20, 20), 1);
    ShowPicture("V.PCX");
    // The screen is cleared to 0 so that colour 9 can only come from the line.
    Clear(0);
    kit::DrawLine(kit::kPixelSet, 9, 0, 300, 639, 300);
    EXPECT_EQ(Pixel(0, 300), 9);
    EXPECT_EQ(Pixel(639, 300), 9);
  }
}

}  // namespace
