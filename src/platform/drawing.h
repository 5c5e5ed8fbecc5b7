// Drawing into the 640x480 screen: text, lines, boxes, circles, polygons and
// screen blocks. Everything is clipped to the view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kit {

// How a drawn pixel combines with the screen. Every other value of the
// underlying int draws too: the pixel is and-ed with the colour.
enum PixelMode : int {
  kPixelNone = 0,  // nothing is drawn
  kPixelSet = 1,   // the pixel takes the colour
  kPixelXor = 2,
  kPixelOr = 3,
};

struct Point {
  std::int16_t x;
  std::int16_t y;
};

int DrawText(PixelMode mode, int foreground, int background, std::string_view text, int x, int y);
void DrawLine(PixelMode mode, int colour, int x1, int y1, int x2, int y2);
void FillBox(PixelMode mode, int colour, int x1, int y1, int x2, int y2);
void FillCircle(PixelMode mode, int colour, int cx, int cy, int radius);
void FillPolygon(int colour, int count, const Point* points);

// Copies the rectangle into `buffer` as two little-endian words (width - 1,
// height - 1) followed by the pixels row by row. Refuses (result 0, header
// words 0 where they fit) a rectangle outside the view or one that does not
// fit the buffer.
int SaveBlock(int x1, int y1, int x2, int y2, std::span<std::byte> buffer);
// Draws a block saved by SaveBlock with its top-left corner at (x, y).
int RestoreBlock(PixelMode mode, int x, int y, std::span<const std::byte> buffer);

}  // namespace kit
