// Where the window goes and where the picture goes in it: plain arithmetic,
// kept apart from SDL.
#pragma once

#include <optional>

namespace hosts::sdl {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
// The window manager's frame around the window's content, in pixels.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct Placement {
  int scale = 1;
  Point at;  // the content's top-left corner
};

// The largest whole scale whose window, with its frame, fits the usable
// area of the desktop (at least 1), or `wanted` when that is smaller; the
// window centred in the area, its frame kept inside where it fits.
Placement PlaceWindow(const Rect& usable, const Frame& frame, std::optional<int> wanted);

// Where the 640x480 picture goes in a window of w x h pixels: at the
// largest whole scale that fits, or scaled down to fit when even 1 does
// not; centred, the rest left black.
Rect PictureIn(int w, int h);

// The picture's pixel under a window pixel (x, y). Outside the picture the
// answer lies beyond 0..639 and 0..479, as far as the window goes. Scaled
// down, the picture's first and last pixels are under the picture's first
// and last window pixels, so that every edge can be reached.
Point PicturePixel(const Rect& picture, int x, int y);

// The window pixel that shows the middle of the picture's pixel (x, y).
Point WindowPixel(const Rect& picture, int x, int y);

}  // namespace hosts::sdl
