// Panels, title plates and buttons against the pixels they must leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "furniture/buttons.h"
#include "furniture/panels.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/same_pixels.h"

namespace {

constexpr int kBack = 7;  // the screen before drawing: none of the furniture's colours

class FurnitureTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallDistinctFont(8, 16);
    Clear(kBack);
  }

  // The pixels of row y from x1 to x2 that are not `colour`, skipping the
  // columns of a caption block.
  static std::vector<int> NotColour(int y, int x1, int x2, int colour, int skipFrom = 1, int skipTo = 0) {
    std::vector<int> off;
    for (int x = x1; x <= x2; ++x)
      if ((x < skipFrom || x > skipTo) && Pixel(x, y) != colour) off.push_back(x);
    return off;
  }

  // The leftmost and rightmost drawn pixel of a row, and whether everything
  // between them is drawn.
  struct Run {
    int left = -1, right = -1;
    bool unbroken = false;
  };
  static Run RowRun(int y) {
    Run r;
    for (int x = 0; x < 640; ++x)
      if (Pixel(x, y) != kBack) {
        if (r.left < 0) r.left = x;
        r.right = x;
      }
    r.unbroken = r.left >= 0;
    for (int x = r.left; r.left >= 0 && x <= r.right; ++x)
      if (Pixel(x, y) == kBack) r.unbroken = false;
    return r;
  }

  // The bounding box of everything drawn: left, top, right, bottom.
  static std::vector<int> Extent() {
    std::vector<int> e = {640, 480, -1, -1};
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Pixel(x, y) != kBack) e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
    return e;
  }

  static int CaptionMismatches(const std::string& caption, int x, int y, int fg) {
    return fixtures::TextMismatches(Pixel, caption, 8, 16, x, y, fg, 240);
  }
};

using Cols = std::vector<int>;

TEST_F(FurnitureTest, PanelHasTwoColourEdgesAroundItsFill) {
  DrawPanel(400, 134, 545, 280);
  EXPECT_EQ(Pixel(400, 134), 242);
  EXPECT_EQ(Pixel(400, 280), 242);
  EXPECT_EQ(Pixel(545, 134), 236);
  EXPECT_EQ(Pixel(545, 280), 236);
  EXPECT_EQ(NotColour(134, 401, 544, 236), Cols{}) << "top edge";
  EXPECT_EQ(NotColour(280, 401, 544, 242), Cols{}) << "bottom edge";
  for (int y = 135; y <= 279; ++y) {
    ASSERT_EQ(Pixel(400, y), 242) << "left edge, row " << y;
    ASSERT_EQ(Pixel(545, y), 236) << "right edge, row " << y;
    ASSERT_EQ(NotColour(y, 401, 544, 240), Cols{}) << "fill, row " << y;
  }
  EXPECT_EQ(Extent(), (std::vector<int>{400, 134, 545, 280}));
}

TEST_F(FurnitureTest, TitlePlateAlone) {
  DrawTitlePlate(425, 120, "MAIN MENU");  // L = 72
  EXPECT_EQ(CaptionMismatches("MAIN MENU", 425, 120, 248), 0);
  // The polygon (403,135) (403,134) (407,132) (419,120) (423,118) (498,118)
  // (502,120) (514,132) (518,134) (518,135), with its sides edged: each row's
  // extent follows the shallow steps and the 45-degree slopes.
  struct Row {
    int y, left, right;
  };
  std::vector<Row> rows = {{118, 422, 498}, {119, 420, 500}};
  for (int y = 120; y <= 131; ++y) rows.push_back({y, 419 - (y - 120), 502 + (y - 120)});
  rows.insert(rows.end(), {{132, 406, 514}, {133, 404, 516}, {134, 403, 518}, {135, 403, 518}});
  for (const Row& r : rows) {
    const Run run = RowRun(r.y);
    EXPECT_EQ(run.left, r.left) << "row " << r.y;
    EXPECT_EQ(run.right, r.right) << "row " << r.y;
    EXPECT_TRUE(run.unbroken) << "row " << r.y;
    if (r.y == 118 || r.y == 135) continue;
    EXPECT_EQ(Pixel(r.left, r.y), 242) << "left side, row " << r.y;
    EXPECT_EQ(Pixel(r.right, r.y), 236) << "right side, row " << r.y;
    EXPECT_EQ(NotColour(r.y, r.left + 2, r.right - 2, 240, 425, 496), Cols{}) << "fill, row " << r.y;
  }
  // Row 118: the end of the left side, the one fill pixel, the top edge.
  EXPECT_EQ(Pixel(422, 118), 242);
  EXPECT_EQ(Pixel(423, 118), 242);
  EXPECT_EQ(Pixel(424, 118), 240);
  EXPECT_EQ(NotColour(118, 425, 498, 236), Cols{});
  // The base row has no edge: fill over its whole width.
  EXPECT_EQ(NotColour(135, 403, 518, 240, 425, 496), Cols{});
  EXPECT_EQ(Extent(), (std::vector<int>{403, 118, 518, 135}));
}

TEST_F(FurnitureTest, TitlePlateJoinsTheMenuPanel) {
  DrawPanel(400, 134, 545, 280);
  DrawTitlePlate(425, 120, "MAIN MENU");
  const int caption1 = 425, caption2 = 496;
  EXPECT_EQ(Pixel(400, 134), 242);
  EXPECT_EQ(Pixel(401, 134), 236);
  EXPECT_EQ(Pixel(402, 134), 236);
  EXPECT_EQ(Pixel(403, 134), 242);
  EXPECT_EQ(NotColour(134, 404, 516, 240, caption1, caption2), Cols{});
  EXPECT_EQ(NotColour(134, 517, 545, 236), Cols{});
  EXPECT_EQ(NotColour(135, 401, 544, 240, caption1, caption2), Cols{});
  EXPECT_EQ(CaptionMismatches("MAIN MENU", 425, 120, 248), 0);
}

TEST_F(FurnitureTest, TitlePlateJoinsTheQuitPanel) {
  DrawPanel(200, 195, 440, 250);
  DrawTitlePlate(225, 180, "QUIT");  // L = 32
  EXPECT_EQ(Pixel(200, 195), 242);
  EXPECT_EQ(Pixel(201, 195), 236);
  EXPECT_EQ(Pixel(202, 195), 236);
  EXPECT_EQ(NotColour(195, 203, 278, 240, 225, 256), Cols{});
  EXPECT_EQ(NotColour(195, 279, 440, 236), Cols{});
}

TEST_F(FurnitureTest, QuitButton) {
  DrawButton(495, 285, "QUIT");  // L = 32
  EXPECT_EQ(Extent(), (std::vector<int>{477, 283, 545, 300}));
  EXPECT_EQ(Pixel(477, 283), 242);
  EXPECT_EQ(Pixel(478, 283), 240);
  EXPECT_EQ(NotColour(283, 479, 545, 236), Cols{});
  // The bottom edge, where the caption block does not reach row 300.
  EXPECT_EQ(NotColour(300, 494, 529, 242, 495, 526), Cols{});
  EXPECT_EQ(RowRun(300).left, 494);
  EXPECT_EQ(RowRun(300).right, 529);
  // Every row is one unbroken run, edged in 242 on the left; the right end is
  // shaded 236 down to row y + 6, 238 down to row y + 10, then the fill.
  for (int y = 283; y <= 300; ++y) {
    const Run run = RowRun(y);
    EXPECT_TRUE(run.unbroken) << "row " << y;
    EXPECT_EQ(Pixel(run.left, y), 242) << "row " << y;
    const int right = y <= 291 ? 236 : y <= 295 ? 238 : y < 300 ? 240 : 242;
    EXPECT_EQ(Pixel(run.right, y), right) << "row " << y;
  }
  // The fill polygon's corners are all part of the button.
  const int corners[][2] = {{478, 283}, {545, 283}, {541, 291}, {537, 295},
                            {529, 300}, {493, 299}, {487, 296}, {481, 289}};
  for (const auto& c : corners) EXPECT_NE(Pixel(c[0], c[1]), kBack) << c[0] << "," << c[1];
  EXPECT_EQ(CaptionMismatches("QUIT", 495, 285, 0), 0);
}

TEST_F(FurnitureTest, OkButtonExtent) {
  DrawButton(410, 285, "OK");  // L = 16
  EXPECT_EQ(Extent(), (std::vector<int>{392, 283, 444, 300}));
  EXPECT_EQ(RowRun(283).left, 392);
  EXPECT_EQ(RowRun(283).right, 444);
}

TEST_F(FurnitureTest, YesAndNoHalvesMeetAcrossATwoPixelGap) {
  DrawYesButton(362, 255, "YES");  // L = 24
  DrawNoButton(405, 255, "NO");    // L = 16
  for (int y = 253; y <= 269; ++y) {
    EXPECT_EQ(Pixel(394, y), 236) << "YES's straight right edge, row " << y;
    EXPECT_EQ(Pixel(397, y), 242) << "NO's straight left edge, row " << y;
    EXPECT_EQ(Pixel(395, y), kBack) << "row " << y;
    EXPECT_EQ(Pixel(396, y), kBack) << "row " << y;
  }
  EXPECT_EQ(Pixel(394, 270), 242);
  EXPECT_EQ(Pixel(397, 270), 240);
  EXPECT_EQ(NotColour(270, 398, 422, 242, 405, 420), Cols{});
  EXPECT_EQ(Pixel(423, 270), 240);
  EXPECT_EQ(Pixel(395, 270), kBack);
  EXPECT_EQ(Pixel(396, 270), kBack);
  EXPECT_EQ(CaptionMismatches("YES", 362, 255, 0), 0);
  EXPECT_EQ(CaptionMismatches("NO", 405, 255, 0), 0);
}

struct Drawer {
  const char* name;
  std::function<void(int, int, std::string_view)> draw;
};
const Drawer kDrawers[] = {
    {"DrawButton", DrawButton}, {"DrawYesButton", DrawYesButton}, {"DrawNoButton", DrawNoButton}};

TEST_F(FurnitureTest, CaptionHighlightedThenNormalLeavesTheButtonAsDrawn) {
  struct Case {
    const Drawer& drawer;
    int x, y;
    const char* caption;
  };
  const Case cases[] = {{kDrawers[0], 495, 285, "QUIT"},
                        {kDrawers[0], 410, 270, "OK"},
                        {kDrawers[1], 362, 255, "YES"},
                        {kDrawers[2], 405, 255, "NO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Clear(kBack);
    c.drawer.draw(c.x, c.y, c.caption);
    const auto drawn = Block(0, 0, 639, 479);
    DrawButtonCaption(c.x, c.y, c.caption, true);
    EXPECT_EQ(CaptionMismatches(c.caption, c.x, c.y, 171), 0);
    DrawButtonCaption(c.x, c.y, c.caption, false);
    EXPECT_TRUE(fixtures::SamePixels(Block(0, 0, 639, 479), drawn, 640));
  }
}

TEST_F(FurnitureTest, ButtonWithAnEmptyCaptionIsStillDrawn) {
  for (const Drawer& d : kDrawers) {
    SCOPED_TRACE(d.name);
    Clear(kBack);
    d.draw(300, 200, "");
    const auto e = Extent();
    EXPECT_EQ(e[1], 198);
    EXPECT_EQ(e[3], 215);
    EXPECT_EQ(Pixel(300, 205), 240) << "the face is filled";
    const auto all = Block(0, 0, 639, 479);
    EXPECT_EQ(std::count(all.begin(), all.end(), 0), 0) << "no caption colour anywhere";
  }
  // The push button's outline with L = 0.
  Clear(kBack);
  DrawButton(300, 200, "");
  EXPECT_EQ(Extent(), (std::vector<int>{282, 198, 318, 215}));
  EXPECT_EQ(NotColour(215, 299, 302, 242), Cols{});
}

}  // namespace
