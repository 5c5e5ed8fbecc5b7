/*
 * DrawPanel fills a box and outlines it, light on the top and right and dark on the bottom and
 * left. DrawTitlePlate fills a ten-point tab that flares outward downwards. It draws a light top
 * and right slant and a dark left slant, then the caption in kPlateText.
 */
#include "furniture/panels.h"

#include "platform/drawing.h"

namespace {
kit::Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
}  // namespace

void DrawPanel(int x1, int y1, int x2, int y2) {
  kit::FillBox(kit::kPixelSet, kFill, x1, y1, x2, y2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x1, y1, x2, y1);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x1, y2, x2, y2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x2, y1, x2, y2);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x1, y1, x1, y2);
}

void DrawTitlePlate(int x, int y, std::string_view caption) {
  const int l = CaptionLength(caption);
  // clang-format off
  const kit::Point plate[10] = {P(x - 22, y + 15), P(x - 22, y + 14), P(x - 18, y + 12),  P(x - 6, y),
                           P(x - 2, y - 2),   P(x + l + 1, y - 2), P(x + l + 5, y),  P(x + l + 17, y + 12),
                           P(x + l + 21, y + 14), P(x + l + 21, y + 15)};
  // clang-format on
  kit::FillPolygon(kFill, 10, plate);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 1, y - 2, x + l + 5, y);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 17, y + 12, x + l + 5, y);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 17, y + 12, x + l + 21, y + 14);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 2, y - 2, x - 6, y);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 6, y, x - 18, y + 12);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 18, y + 12, x - 22, y + 14);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 1, y - 2, x, y - 2);
  kit::DrawText(kit::kPixelSet, kPlateText, kFill, caption, x, y);
}
