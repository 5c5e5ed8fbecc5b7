// The drawing operations against the exact pixels they must set.
#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "support/kit_fixture.h"

namespace {

using kittest::KitTest;
using Pixels = std::vector<std::string>;

TEST_F(KitTest, DrawLineFollowsBresenhamFromTheSmallerMajorEnd) {
  kit::DrawLine(1, 9, 0, 2, 4, 0);
  const Pixels expected = {"3,0=9", "4,0=9", "1,1=9", "2,1=9", "0,2=9"};
  EXPECT_EQ(Drawn(), expected);
  Clear();
  kit::DrawLine(1, 9, 4, 0, 0, 2);
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(KitTest, FillCircleDrawsItsTwoRuns) {
  kit::FillCircle(1, 5, 10, 10, 0);
  EXPECT_EQ(Drawn(), Pixels{"10,10=5"});
  Clear();
  kit::FillCircle(1, 5, 10, 10, -1);
  EXPECT_TRUE(Drawn().empty());
  // Radius 2 with xor: every one of the 21 pixels is drawn exactly once.
  kit::FillCircle(2, 5, 10, 10, 2);
  Pixels expected;
  for (int dy = -2; dy <= 2; ++dy) {
    const int half = (dy == -2 || dy == 2) ? 1 : 2;
    for (int dx = -half; dx <= half; ++dx) expected.push_back(std::to_string(10 + dx) + "," + std::to_string(10 + dy) + "=5");
  }
  EXPECT_EQ(Drawn(), expected);
}

}  // namespace
