// Comparing screens and blocks of pixels. A failure tells where they differ
// (how many pixels, the box around them, the first few) rather than
// printing every pixel of both.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <type_traits>

namespace fixtures {

// "" when `got` and `want` are equal, else what differs between them, read
// as rows `width` pixels wide; places are counted from the block's top left
// corner. Colour indices are told in decimal, RGB colours in hex.
template <typename Pixel>
std::string Differences(std::span<const Pixel> got, std::span<const Pixel> want, int width) {
  if (got.size() != want.size())
    return "sizes differ: " + std::to_string(got.size()) + " pixels, not " + std::to_string(want.size());
  constexpr std::size_t kShown = 5;
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::size_t count = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string first;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    const std::size_t x = i % w, y = i / w;
    if (count == 0) x0 = x1 = x, y0 = y1 = y;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (++count <= kShown) {
      char buf[80];
      if constexpr (sizeof(Pixel) == 1)
        std::snprintf(buf, sizeof buf, " (%zu,%zu) is %u, not %u;", x, y, unsigned{got[i]}, unsigned{want[i]});
      else std::snprintf(buf, sizeof buf, " (%zu,%zu) is %06x, not %06x;", x, y, unsigned{got[i]}, unsigned{want[i]});
      first += buf;
    }
  }
  if (count == 0) return "";
  char box[96];
  std::snprintf(box, sizeof box, " pixels differ within (%zu,%zu)-(%zu,%zu):", x0, y0, x1, y1);
  return std::to_string(count) + box + first + (count > kShown ? " ..." : "");
}

// For EXPECT_TRUE / ASSERT_TRUE: whether two screens or blocks, rows `width`
// pixels wide, are equal, and where they differ when not.
template <typename Got, typename Want>
::testing::AssertionResult SamePixels(const Got& got, const Want& want, int width) {
  using Pixel = std::remove_cv_t<typename Got::value_type>;
  const std::string d = Differences<Pixel>(std::span<const Pixel>(got), std::span<const Pixel>(want), width);
  if (d.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << d;
}

}  // namespace fixtures
