// Panels and title plates: the bodies and tabs of the menu and the boxes.
#pragma once

#include <string_view>

// Callers hide the mouse pointer before and show it after.
void DrawPanel(int x1, int y1, int x2, int y2);
void DrawTitlePlate(int x, int y, std::string_view caption);

// Furniture colours.
constexpr int kFill = 240;
constexpr int kLightEdge = 236;
constexpr int kMidEdge = 238;
constexpr int kDarkEdge = 242;
constexpr int kPlateText = 248;
constexpr int kCaption = 0;
constexpr int kHighlight = 171;

// Captions are laid out in 8-pixel cells, whatever the font's width.
inline int CaptionLength(std::string_view caption) { return 8 * static_cast<int>(caption.size()); }
