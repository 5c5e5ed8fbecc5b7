/*
 * Implements KitTest's helpers over the attached kit. Each test starts the kit in the 640x480 mode
 * on its own QuietHost, and the helpers either read the screen buffer directly or draw through the
 * kit.
 */
#include "support/kit_fixture.h"

#include <algorithm>
#include <cstring>

#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/start_in_640.h"
#include "support/fixtures.h"

namespace kittest {

void KitTest::SetUp() { kit::StartIn640(host); }

// Bounds are inclusive, so Block(0, 0, 1, 1) returns four pixels.
std::vector<std::uint8_t> KitTest::Block(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> b;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) b.push_back(Pixel(x, y));
  return b;
}

std::vector<std::string> KitTest::Drawn(std::uint8_t background) {
  std::vector<std::string> out;
  const auto px = kit::ScreenPixels();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (px[static_cast<std::size_t>(y) * 640 + x] != background)
        out.push_back(std::to_string(x) + "," + std::to_string(y) + "=" +
                      std::to_string(px[static_cast<std::size_t>(y) * 640 + x]));
  return out;
}

void KitTest::Clear(std::uint8_t colour) { kit::FillBox(kit::kPixelSet, colour, 0, 0, 639, 479); }

void KitTest::InstallDistinctFont(int width, int height) {
  const auto bytes = fixtures::DistinctFont(width, height);
  kit::FontRecord font{};
  // std::copy writes all 4098 bytes starting at font.begin(), so FontRecord must hold at least
  // that many.
  std::copy(bytes.begin(), bytes.end(), font.begin());
  kit::SetFont(font);
}

}  // namespace kittest
