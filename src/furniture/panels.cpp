#include "furniture/panels.h"

#include "platform/drawing.h"

using namespace kit;

namespace {
Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
}  // namespace

void DrawPanel(int x1, int y1, int x2, int y2) {
  FillBox(1, kFill, x1, y1, x2, y2);
  DrawLine(1, kLightEdge, x1, y1, x2, y1);
  DrawLine(1, kDarkEdge, x1, y2, x2, y2);
  DrawLine(1, kLightEdge, x2, y1, x2, y2);
  DrawLine(1, kDarkEdge, x1, y1, x1, y2);
}

void DrawTitlePlate(int x, int y, std::string_view caption) {
  const int l = CaptionLength(caption);
  const Point plate[10] = {P(x - 22, y + 15), P(x - 22, y + 14), P(x - 18, y + 12),  P(x - 6, y),
                           P(x - 2, y - 2),   P(x + l + 1, y - 2), P(x + l + 5, y),  P(x + l + 17, y + 12),
                           P(x + l + 21, y + 14), P(x + l + 21, y + 15)};
  FillPolygon(kFill, 10, plate);
  DrawLine(1, kLightEdge, x + l + 1, y - 2, x + l + 5, y);
  DrawLine(1, kLightEdge, x + l + 17, y + 12, x + l + 5, y);
  DrawLine(1, kLightEdge, x + l + 17, y + 12, x + l + 21, y + 14);
  DrawLine(1, kDarkEdge, x - 2, y - 2, x - 6, y);
  DrawLine(1, kDarkEdge, x - 6, y, x - 18, y + 12);
  DrawLine(1, kDarkEdge, x - 18, y + 12, x - 22, y + 14);
  DrawLine(1, kLightEdge, x + l + 1, y - 2, x, y - 2);
  DrawText(1, kPlateText, kFill, caption, x, y);
}
