// Display capitals for the titles: a heavy, wide face with rounded corners,
// drawn as outlines 100 units high.
#pragma once

#include <functional>
#include <string_view>

#include "raster.h"

namespace picgen {

constexpr double kCapHeight = 100;

// The width of a text in units, with `gap` units between letters.
double TextWidth(std::string_view text, double gap);

// The outlines of a text in pixels: top-left corner of the first letter at
// (x, y), letters `height` pixels high, leaning right by `slant`.
// A space leaves room; a letter without a glyph is an error.
Shape TextShape(std::string_view text, double x, double y, double height, double gap, double slant = 0);

// The same, centred on the column cx.
Shape CentredText(std::string_view text, double cx, double y, double height, double gap, double slant = 0);

}  // namespace picgen

namespace picgen {

// How lettering and emblems stand out from a picture: a soft drop shadow, a
// dark outline, the fill and a bevel lit from the upper left.
struct RaisedStyle {
  std::function<Rgb(int x, int y)> fill;
  Rgb outline{0, 0, 0};
  double outlineWidth = 2;
  int shadowDx = 4, shadowDy = 4;
  double shadow = 0.6;  // how much the shadow darkens what lies under it
  double bevel = 0.5;   // strength of the lit and shaded rims
};

// Returns the shape's own coverage.
Mask DrawRaised(Canvas& canvas, const Shape& shape, const RaisedStyle& style);

}  // namespace picgen
