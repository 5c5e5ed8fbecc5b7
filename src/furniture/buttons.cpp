/*
 * Draws buttons in the furniture colours around the caption's top-left (x, y), with l =
 * CaptionLength. Each one fills a polygon face, draws edge lines (light on top, dark on the left
 * and bottom) and writes the caption in kCaption on kFill. DrawButton slants at both ends.
 * DrawYesButton slants only on the left and has a square right edge. DrawNoButton slants only on
 * the right and has a square left edge, so the two can sit together as a split button.
 */
#include "furniture/buttons.h"

#include "furniture/panels.h"
#include "platform/drawing.h"
#include "platform/mouse.h"

namespace {
// Narrows int coordinates to the 16-bit fields of kit::Point.
kit::Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
}  // namespace

void DrawButton(int x, int y, std::string_view caption) {
  const int l = CaptionLength(caption);
  // For "OK", l is 16, so at (100, 50) the face's top row at y 48 runs from x 83 to 134.
  const kit::Point face[8] = {P(x - 17, y - 2),     P(x + l + 18, y - 2), P(x + l + 14, y + 6), P(x + l + 10, y + 10),
                              P(x + l + 2, y + 15), P(x - 2, y + 14),     P(x - 8, y + 11),     P(x - 14, y + 4)};
  kit::FillPolygon(kFill, 8, face);
  // The lowest right slant is redrawn in the fill colour, and the two above it in mid and then
  // light edge colours, shading the right end from bottom to top.
  kit::DrawLine(kit::kPixelSet, kFill, x + l + 2, y + 15, x + l + 10, y + 10);
  kit::DrawLine(kit::kPixelSet, kMidEdge, x + l + 10, y + 10, x + l + 14, y + 6);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 14, y + 6, x + l + 18, y - 2);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 2, y + 14, x - 10, y + 10);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 10, y + 10, x - 14, y + 6);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 14, y + 6, x - 18, y - 2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 18, y - 2, x - 16, y - 2);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x + l + 2, y + 15, x - 1, y + 15);
  // The caption goes last, on top of the filled face and its edges.
  kit::DrawText(kit::kPixelSet, kCaption, kFill, caption, x, y);
}

void DrawYesButton(int x, int y, std::string_view caption) {
  const int l = CaptionLength(caption);
  const kit::Point face[6] = {P(x - 17, y - 2), P(x + l + 8, y - 2), P(x + l + 8, y + 15),
                              P(x - 2, y + 14), P(x - 8, y + 11),    P(x - 14, y + 4)};
  kit::FillPolygon(kFill, 6, face);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 2, y + 14, x - 10, y + 10);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 10, y + 10, x - 14, y + 6);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 14, y + 6, x - 18, y - 2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 8, y - 2, x - 16, y - 2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 8, y - 2, x + l + 8, y + 14);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x + l + 8, y + 15, x - 1, y + 15);
  kit::DrawText(kit::kPixelSet, kCaption, kFill, caption, x, y);
}

void DrawNoButton(int x, int y, std::string_view caption) {
  const int l = CaptionLength(caption);
  const kit::Point face[6] = {P(x + l + 18, y - 2), P(x - 8, y - 2),      P(x - 8, y + 15),
                              P(x + l + 1, y + 15), P(x + l + 10, y + 9), P(x + l + 13, y + 6)};
  kit::FillPolygon(kFill, 6, face);
  // The right end repeats DrawButton's three shaded slants.
  kit::DrawLine(kit::kPixelSet, kFill, x + l + 2, y + 15, x + l + 10, y + 10);
  kit::DrawLine(kit::kPixelSet, kMidEdge, x + l + 10, y + 10, x + l + 14, y + 6);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 14, y + 6, x + l + 18, y - 2);
  kit::DrawLine(kit::kPixelSet, kLightEdge, x + l + 17, y - 2, x - 8, y - 2);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x - 8, y - 2, x - 8, y + 14);
  kit::DrawLine(kit::kPixelSet, kDarkEdge, x + l + 1, y + 15, x - 7, y + 15);
  kit::DrawText(kit::kPixelSet, kCaption, kFill, caption, x, y);
}

void DrawButtonCaption(int x, int y, std::string_view caption, bool highlighted) {
  kit::HideMouse();
  // The background passed is kFill, the face colour.
  kit::DrawText(kit::kPixelSet, highlighted ? kHighlight : kCaption, kFill, caption, x, y);
}
