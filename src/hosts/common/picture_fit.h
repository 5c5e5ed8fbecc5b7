// Where the 640x480 picture goes in the area a host shows it in (a window,
// a page), and which of its pixels lies under a point there: plain
// arithmetic, shared by the hosts that scale the picture.
#pragma once

namespace hosts::common {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// A pixel's position: of the picture, or of the area it is shown in.
struct Pixel {
  int x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

// Where the picture goes in an area of w x h pixels: at the largest whole
// scale that fits, or scaled down to fit when even 1 does not; centred, the
// rest left black.
Rect PictureIn(int w, int h);

// The picture's pixel under the area's pixel (x, y). Outside the picture
// the answer lies beyond 0..639 and 0..479, as far as the area goes. Scaled
// down, the picture's first and last pixels are under the picture's first
// and last area pixels, so that every edge can be reached.
Pixel PicturePixel(const Rect& picture, int x, int y);

// The area's pixel that shows the middle of the picture's pixel (x, y).
Pixel AreaPixel(const Rect& picture, int x, int y);

}  // namespace hosts::common
