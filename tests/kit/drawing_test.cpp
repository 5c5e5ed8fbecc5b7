// The drawing operations against the exact pixels they must set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/video.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/same_pixels.h"

namespace {

using kittest::KitTest;
using Pixels = std::vector<std::string>;

std::string At(int x, int y, int c) { return std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(c); }

TEST_F(KitTest, DrawLineFollowsBresenhamFromTheSmallerMajorEnd) {
  kit::DrawLine(kit::kPixelSet, 9, 0, 2, 4, 0);
  const Pixels expected = {"3,0=9", "4,0=9", "1,1=9", "2,1=9", "0,2=9"};
  EXPECT_EQ(Drawn(), expected);
  Clear();
  kit::DrawLine(kit::kPixelSet, 9, 4, 0, 0, 2);
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(KitTest, DrawLineCases) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Pixels expected;
  };
  const Case cases[] = {
      {"both ends equal", 7, 5, 7, 5, {"7,5=9"}},
      // y major: the error starts at 2m - M = 0, so x steps on the first pixel.
      {"steep, top end first", 2, 0, 0, 4, {"2,0=9", "1,1=9", "1,2=9", "0,3=9", "0,4=9"}},
      {"steep, bottom end first", 0, 4, 2, 0, {"2,0=9", "1,1=9", "1,2=9", "0,3=9", "0,4=9"}},
      // Clipping keeps the pixels of the whole line; the line does not start
      // afresh at the edge of the view.
      {"crossing the left edge", -4, 0, 4, 2, {"0,1=9", "1,1=9", "2,2=9", "3,2=9", "4,2=9"}},
      {"wholly outside", -9, -3, -1, -7, {}},
      {"vertical, clipped at the top", 3, 2, 3, -5, {"3,0=9", "3,1=9", "3,2=9"}},
  };
  for (const Case& c : cases) {
    Clear();
    kit::DrawLine(kit::kPixelSet, 9, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Drawn(), c.expected) << c.what;
  }
  Clear();
  kit::DrawLine(kit::kPixelNone, 9, 0, 0, 30, 10);
  EXPECT_TRUE(Drawn().empty()) << "mode 0";
}

TEST_F(KitTest, FillCircleDrawsItsTwoRuns) {
  kit::FillCircle(kit::kPixelSet, 5, 10, 10, 0);
  EXPECT_EQ(Drawn(), Pixels{"10,10=5"});
  Clear();
  kit::FillCircle(kit::kPixelSet, 5, 10, 10, -1);
  EXPECT_TRUE(Drawn().empty());
  // Radius 2 with xor: every one of the 21 pixels is drawn exactly once.
  kit::FillCircle(kit::kPixelXor, 5, 10, 10, 2);
  Pixels expected;
  for (int dy = -2; dy <= 2; ++dy) {
    const int half = (dy == -2 || dy == 2) ? 1 : 2;
    for (int dx = -half; dx <= half; ++dx)
      expected.push_back(std::to_string(10 + dx) + "," + std::to_string(10 + dy) + "=5");
  }
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(KitTest, FillBoxTakesItsCornersInEitherOrderAndDrawsEachPixelOnce) {
  struct Box {
    int x1, y1, x2, y2;
  };
  // Full boxes, one-pixel-wide and one-pixel-high boxes (drawn as a line) and
  // a single pixel, each with its corners in every order.
  const Box boxes[] = {{10, 20, 13, 22}, {5, 5, 5, 9}, {3, 4, 9, 4}, {7, 7, 7, 7}};
  for (const Box& b : boxes) {
    Pixels expected;
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x = b.x1; x <= b.x2; ++x) expected.push_back(At(x, y, 0xF0));
    const Box orders[] = {
        {b.x1, b.y1, b.x2, b.y2}, {b.x2, b.y2, b.x1, b.y1}, {b.x1, b.y2, b.x2, b.y1}, {b.x2, b.y1, b.x1, b.y2}};
    for (const Box& o : orders) {
      // With xor, a pixel drawn twice would come back to the background.
      Clear(0x0F);
      kit::FillBox(kit::kPixelXor, 0xFF, o.x1, o.y1, o.x2, o.y2);
      EXPECT_EQ(Drawn(0x0F), expected) << o.x1 << "," << o.y1 << " to " << o.x2 << "," << o.y2;
    }
  }
}

TEST_F(KitTest, EachPixelModeCombinesTheColourWithTheScreen) {
  // Colour 1010 drawn over 1100; every value past the named ones ands.
  const struct {
    int mode;
    int expected;
  } cases[] = {{kit::kPixelNone, 0b1100},
               {kit::kPixelSet, 0b1010},
               {kit::kPixelXor, 0b0110},
               {kit::kPixelOr, 0b1110},
               {4, 0b1000},
               {7, 0b1000},
               {-1, 0b1000}};
  for (const auto& c : cases) {
    Clear(0b1100);
    kit::FillBox(static_cast<kit::PixelMode>(c.mode), 0b1010, 5, 5, 5, 5);
    EXPECT_EQ(Pixel(5, 5), c.expected) << "mode " << c.mode;
  }
}

TEST_F(KitTest, FillPolygonOfFewPoints) {
  const kit::Point points[] = {{12, 7}, {15, 9}};
  kit::FillPolygon(4, 0, points);
  kit::FillPolygon(4, -1, points);
  EXPECT_TRUE(Drawn().empty());
  kit::FillPolygon(4, 1, points);
  EXPECT_EQ(Drawn(), Pixels{"12,7=4"});
  Clear();
  kit::FillPolygon(4, 2, points);
  EXPECT_EQ(Drawn(), (Pixels{"12,7=4", "13,8=4", "14,8=4", "15,9=4"}));
}

// DrawText with a font whose every glyph is known.
class TextTest : public KitTest {
 protected:
  static void ExpectText(const std::string& text, int w, int h, int x, int y, int fg, int bg) {
    EXPECT_EQ(fixtures::TextMismatches(Pixel, text, w, h, x, y, fg, bg), 0) << '"' << text.substr(0, 20) << '"';
  }

  // How many pixels of the rectangle are not `background`.
  static int CountDrawn(int x1, int y1, int x2, int y2, int background) {
    const auto b = Block(x1, y1, x2, y2);
    return static_cast<int>(std::count_if(b.begin(), b.end(), [&](std::uint8_t p) { return p != background; }));
  }
};

TEST_F(TextTest, TextIsCutToTheCharactersThatFitIn1280Pixels) {
  struct Case {
    int width, characters, drawn;
  };
  // 170 characters of width 8 keep 160; width 6 keeps 213 (1278 pixels).
  const Case cases[] = {{8, 170, 160}, {6, 220, 213}, {8, 160, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width) + ", " + std::to_string(c.characters) + " characters");
    InstallDistinctFont(c.width, 16);
    Clear(7);
    std::string text;
    for (int k = 0; k < c.characters; ++k) text += static_cast<char>('A' + k % 26);
    // Placed so that the last 40 pixels of the kept text land on columns 0 to 39.
    const int x = 40 - c.drawn * c.width;
    EXPECT_EQ(kit::DrawText(kit::kPixelSet, 3, 9, text, x, 100), 1);
    ExpectText(text.substr(0, static_cast<std::size_t>(c.drawn)), c.width, 16, x, 100, 3, 9);
    EXPECT_EQ(CountDrawn(40, 0, 639, 479, 7), 0) << "a dropped character was drawn";
  }
}

TEST_F(TextTest, ModeOneDrawsWholeOpaqueCells) {
  InstallDistinctFont(8, 16);
  Clear(7);
  EXPECT_EQ(kit::DrawText(kit::kPixelSet, 3, 9, "A B", 20, 30), 1);
  ExpectText("A B", 8, 16, 20, 30, 3, 9);
  EXPECT_TRUE(fixtures::SamePixels(Block(28, 30, 35, 45), std::vector<std::uint8_t>(8 * 16, 9), 8))
      << "a space is a solid background cell";
  EXPECT_EQ(CountDrawn(0, 0, 639, 479, 7), 3 * 8 * 16) << "only the block is drawn";
  // Drawn again in other colours, the text replaces the old one completely.
  kit::DrawText(kit::kPixelSet, 4, 5, "A B", 20, 30);
  ExpectText("A B", 8, 16, 20, 30, 4, 5);
}

TEST_F(TextTest, NarrowAndShortFontsShowOnlyTheirCells) {
  // Width 6: ten characters are 60 pixels wide and the two lowest bits of a
  // row never show. Height 12: rows 12 to 15 of a glyph never show.
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{6, 16}, Case{8, 12}, Case{6, 12}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    InstallDistinctFont(c.width, c.height);
    Clear(7);
    const std::string text = "0123456789";
    kit::DrawText(kit::kPixelSet, 3, 9, text, 50, 60);
    ExpectText(text, c.width, c.height, 50, 60, 3, 9);
    EXPECT_EQ(CountDrawn(0, 0, 639, 479, 7), 10 * c.width * c.height);
  }
}

TEST_F(TextTest, CellsLargerThanAGlyphAreBackgroundBeyondIt) {
  // A glyph has 8 x 16 bits. Beyond them a larger cell shows the background,
  // never the bits of the glyph after it; the last glyph has nothing after it.
  struct Case {
    int width, height;
  };
  const std::string text = "AB\xFF";
  for (const Case c : {Case{11, 16}, Case{8, 19}, Case{12, 20}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    InstallDistinctFont(c.width, c.height);
    Clear(7);
    kit::DrawText(kit::kPixelSet, 3, 9, text, 50, 60);
    int wrong = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
      for (int r = 0; r < c.height; ++r)
        for (int j = 0; j < c.width; ++j) {
          const int row = r < 16 ? fixtures::DistinctGlyphRow(static_cast<unsigned char>(text[k]), r) : 0;
          const bool set = j < 8 && ((row >> (7 - j)) & 1);
          wrong += Pixel(50 + static_cast<int>(k) * c.width + j, 60 + r) != (set ? 3 : 9);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CountDrawn(0, 0, 639, 479, 7), 3 * c.width * c.height) << "only the cells are drawn";
  }
}

TEST_F(TextTest, NothingIsDrawnForAnEmptyTextOrModeZero) {
  InstallDistinctFont(8, 16);
  EXPECT_EQ(kit::DrawText(kit::kPixelSet, 3, 9, "", 10, 10), 0);
  kit::DrawText(kit::kPixelNone, 3, 9, "ABC", 10, 10);
  EXPECT_TRUE(Drawn().empty());
}

// The SaveBuffer's layout: two header words, then the pixels row by row.
int HeaderWord(const std::vector<std::byte>& b, std::size_t at) {
  return static_cast<int>(b[at]) | static_cast<int>(b[at + 1]) << 8;
}

TEST_F(KitTest, SaveBlockAndRestoreBlockRoundTrip) {
  for (int y = 20; y <= 22; ++y)
    for (int x = 10; x <= 14; ++x) kit::FillBox(kit::kPixelSet, 16 * (y - 20) + (x - 10) + 1, x, y, x, y);
  // A buffer exactly large enough for a 5 x 3 block.
  std::vector<std::byte> buffer(4 + 15, std::byte{0xAA});
  ASSERT_EQ(kit::SaveBlock(10, 20, 14, 22, buffer), 1);
  EXPECT_EQ(HeaderWord(buffer, 0), 4);
  EXPECT_EQ(HeaderWord(buffer, 2), 2);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(static_cast<int>(buffer[4 + k]), 16 * (k / 5) + k % 5 + 1) << "pixel " << k;

  const auto saved = Block(10, 20, 14, 22);
  Clear();
  EXPECT_EQ(kit::RestoreBlock(kit::kPixelSet, 100, 200, buffer), 1);
  EXPECT_TRUE(fixtures::SamePixels(Block(100, 200, 104, 202), saved, 5));
  EXPECT_EQ(Drawn().size(), 15u);

  // Restored partly off the screen, the block is clipped.
  Clear();
  EXPECT_EQ(kit::RestoreBlock(kit::kPixelSet, 637, 478, buffer), 1);
  EXPECT_EQ(Drawn(), (Pixels{At(637, 478, 1), At(638, 478, 2), At(639, 478, 3), At(637, 479, 17), At(638, 479, 18),
                             At(639, 479, 19)}));
}

TEST_F(KitTest, SaveBlockRefusesARegionOutsideTheViewOrTooLargeForTheBuffer) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    std::size_t size;
  };
  const Case cases[] = {
      {"one pixel too large for the buffer", 10, 20, 14, 22, 4 + 14},
      {"left of the screen", -1, 0, 10, 10, 1000},
      {"below the screen", 0, 470, 10, 480, 1000},
      {"right of the screen", 630, 0, 640, 10, 1000},
      {"corners in reverse order", 14, 22, 10, 20, 1000},
      // The menu region is 146 x 201; a region of 200 x 200 pixels exceeds the
      // SaveBuffer's 40,002 bytes.
      {"larger than the SaveBuffer", 0, 0, 199, 199, 40002},
  };
  for (const Case& c : cases) {
    std::vector<std::byte> buffer(c.size, std::byte{0xAA});
    EXPECT_EQ(kit::SaveBlock(c.x1, c.y1, c.x2, c.y2, buffer), 0) << c.what;
    EXPECT_EQ(HeaderWord(buffer, 0), 0) << c.what;
    EXPECT_EQ(HeaderWord(buffer, 2), 0) << c.what;
    EXPECT_TRUE(std::all_of(buffer.begin() + 4, buffer.end(), [](std::byte b) { return b == std::byte{0xAA}; }))
        << c.what << ": nothing is copied";
  }
  // The largest region the program saves (the ABOUT box, 251 x 136) fits.
  std::vector<std::byte> saveBuffer(40002);
  EXPECT_EQ(kit::SaveBlock(195, 170, 445, 305, saveBuffer), 1);

  // Inside the screen but outside a smaller view.
  ASSERT_EQ(kit::SetView(100, 100, 300, 300), 1);
  std::vector<std::byte> buffer(1000, std::byte{0xAA});
  EXPECT_EQ(kit::SaveBlock(90, 150, 110, 160, buffer), 0);
  EXPECT_EQ(HeaderWord(buffer, 0), 0);
  EXPECT_EQ(kit::SaveBlock(100, 150, 110, 160, buffer), 1);
}

}  // namespace
