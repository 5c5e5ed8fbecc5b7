// Where the window goes on the desktop: plain arithmetic, kept apart from SDL.
#pragma once

#include <optional>

#include "hosts/common/picture_fit.h"

namespace hosts::desktop {

using common::Pixel;
using common::Rect;

// The window manager's frame around the window's content, in pixels.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct Placement {
  int scale = 1;
  Pixel at;  // the content's top-left corner
};

// The largest whole scale whose window, with its frame, fits the usable
// area of the desktop (at least 1), or `wanted` when that is smaller; the
// window centred in the area, its frame kept inside where it fits.
Placement PlaceWindow(const Rect& usable, const Frame& frame, std::optional<int> wanted);

}  // namespace hosts::desktop
