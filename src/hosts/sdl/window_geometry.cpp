/*
 * Fits the 640x480 picture onto a desktop and into a window with plain arithmetic. PlaceWindow
 * picks the largest whole scale whose framed window fits the area. PictureIn centres the picture
 * at a whole scale, or shrinks it when even a scale of 1 does not fit. PicturePixel and
 * WindowPixel convert one axis at a time between window and picture pixels.
 */
#include "hosts/sdl/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace hosts::sdl {

namespace {

constexpr int kW = 640, kH = 480;

// Rounds down, also below 0.
int FloorDiv(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// One axis of PicturePixel: `at` relative to the picture's start.
int ToPicture(int at, int length, int size) {
  // At a whole scale with length 1280: offset 3 gives 3*640/1280 = 1, and offset -1 gives -1
  // through FloorDiv, not 0.
  if (length >= size) return FloorDiv(static_cast<long>(at) * size, length);
  if (length < 2) return 0;
  // Shrunk to length 320, offset 319 gives 319*639/319 = 639, so the last pixel can be reached.
  return static_cast<int>(std::lround(static_cast<double>(at) * (size - 1) / (length - 1)));
}

int ToWindow(int pixel, int length, int size) {
  // Adds half the scale to land mid-pixel: length 1280, pixel 5 gives 10 + 1 = 11.
  if (length >= size) return static_cast<int>(static_cast<long>(pixel) * length / size + length / size / 2);
  return static_cast<int>(std::lround(static_cast<double>(pixel) * (length - 1) / (size - 1)));
}

// Where a window of `length` (frame `before` and `after` included) starts
// in an area: centred, but not beyond its start.
int Centre(int areaStart, int area, int length, int before, int after) {
  const int total = length + before + after;
  // When the framed window is larger than the area it starts at the area's start and is not
  // centred.
  return areaStart + std::max(0, (area - total) / 2) + before;
}

}  // namespace

Placement PlaceWindow(const Rect& usable, const Frame& frame, std::optional<int> wanted) {
  const int byWidth = (usable.w - frame.left - frame.right) / kW;
  const int byHeight = (usable.h - frame.top - frame.bottom) / kH;
  int scale = std::max(1, std::min(byWidth, byHeight));
  // The clamp can only lower the fitted scale, never raise it.
  if (wanted) scale = std::clamp(*wanted, 1, scale);
  return {scale,
          {Centre(usable.x, usable.w, kW * scale, frame.left, frame.right),
           Centre(usable.y, usable.h, kH * scale, frame.top, frame.bottom)}};
}

Rect PictureIn(int w, int h) {
  int pw, ph;
  if (const int scale = std::min(w / kW, h / kH); scale >= 1) {
    pw = kW * scale;
    ph = kH * scale;
  } else {
    const double f = std::min(static_cast<double>(w) / kW, static_cast<double>(h) / kH);
    pw = std::clamp(static_cast<int>(std::lround(kW * f)), 1, std::max(1, w));
    ph = std::clamp(static_cast<int>(std::lround(kH * f)), 1, std::max(1, h));
  }
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

Point PicturePixel(const Rect& picture, int x, int y) {
  return {ToPicture(x - picture.x, picture.w, kW), ToPicture(y - picture.y, picture.h, kH)};
}

Point WindowPixel(const Rect& picture, int x, int y) {
  return {picture.x + ToWindow(x, picture.w, kW), picture.y + ToWindow(y, picture.h, kH)};
}

}  // namespace hosts::sdl
