// Where the window opens, where the picture goes in it, and which pixel of
// the picture the pointer is on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hosts/desktop/window_geometry.h"

namespace hosts::common {
void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const Rect& r, std::ostream* os) { *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y; }
}  // namespace hosts::common

namespace {

using hosts::common::Pixel;
using hosts::common::Rect;
using hosts::desktop::Frame;

constexpr Frame kOpenbox{20, 1, 5, 1};  // a title bar and thin borders

TEST(WindowGeometry, OpensAtTheLargestScaleThatFitsWithItsFrameCentred) {
  const struct {
    Rect usable;
    Frame frame;
    std::optional<int> wanted;
    int scale;
    Pixel at;
  } cases[] = {
      {{0, 0, 1920, 1040}, kOpenbox, {}, 2, {320, 47}},             // 1080p above a 40 px panel
      {{0, 0, 3840, 2112}, kOpenbox, {}, 4, {640, 103}},            // 2160p above a 48 px panel
      {{0, 32, 1920, 1048}, kOpenbox, {}, 2, {320, 32 + 31 + 20}},  // a panel at the top
      {{0, 0, 1280, 970}, kOpenbox, {}, 1, {320, 252}},             // 960 rows fit, the frame does not
      {{0, 0, 1282, 985}, kOpenbox, {}, 2, {1, 20}},                // exactly
      {{0, 0, 1920, 1040}, {}, {}, 2, {320, 40}},                   // no frame
      {{0, 0, 3840, 2112}, kOpenbox, 3, 3, {960, 343}},             // a smaller scale asked for
      {{0, 0, 1920, 1040}, kOpenbox, 9, 2, {320, 47}},              // a larger one is made to fit
      {{100, 0, 600, 400}, kOpenbox, {}, 1, {101, 20}},             // too small even for 1: the frame's corner shows
  };
  for (const auto& c : cases) {
    const auto p = hosts::desktop::PlaceWindow(c.usable, c.frame, c.wanted);
    EXPECT_EQ(p.scale, c.scale) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(p.at, c.at) << c.usable.w << "x" << c.usable.h;
  }
}

TEST(WindowGeometry, PictureIsWholeInAnyWindow) {
  const struct {
    int w, h;
    Rect picture;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1600, 1200, {160, 120, 1280, 960}}, {1300, 1000, {10, 20, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}}, {600, 450, {0, 0, 600, 450}},        {600, 400, {33, 0, 533, 400}},
      {320, 480, {0, 120, 320, 240}},     {641, 481, {0, 0, 640, 480}},        {1, 1, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(hosts::common::PictureIn(c.w, c.h), c.picture) << c.w << "x" << c.h;
}

// Every pixel the picture has can be pointed at: its edges always; at whole
// scales every one, and the pointer moved to a pixel lands on it.
TEST(WindowGeometry, ThePointerReachesEveryEdge) {
  for (const auto& [w, h] : {std::pair{640, 480}, {1280, 960}, {1600, 1200}, {600, 450}, {600, 400}, {321, 241}}) {
    const Rect r = hosts::common::PictureIn(w, h);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    EXPECT_EQ(hosts::common::PicturePixel(r, r.x, r.y), (Pixel{0, 0})) << size;
    EXPECT_EQ(hosts::common::PicturePixel(r, r.x + r.w - 1, r.y + r.h - 1), (Pixel{639, 479})) << size;
    // The whole window maps into the screen's range or beyond it: over the bars, beyond.
    const Pixel corner = hosts::common::PicturePixel(r, 0, 0), far = hosts::common::PicturePixel(r, w - 1, h - 1);
    EXPECT_EQ((corner.x < 0), (r.x > 0)) << size;
    EXPECT_EQ(far.y > 479, r.y + r.h < h) << size;
    const bool whole = r.w >= 640;
    for (int x = 0; x < 640; ++x) {
      const Pixel at = hosts::common::AreaPixel(r, x, 479 - x % 480);
      const Pixel p = hosts::common::PicturePixel(r, at.x, at.y);
      if (whole) {
        ASSERT_EQ(p, (Pixel{x, 479 - x % 480})) << size;
      } else {
        ASSERT_LE(std::abs(p.x - x), 1) << size << " at " << x;
      }
    }
  }
  // A window shrunk to a single pixel (a tiling manager may do it) still
  // maps it somewhere on the screen.
  EXPECT_EQ(hosts::common::PicturePixel(hosts::common::PictureIn(1, 1), 0, 0), (Pixel{0, 0}));
}

}  // namespace
