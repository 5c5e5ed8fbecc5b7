/*
 * Maps between the fixed-size picture and the area that shows it. PictureIn picks the scaled,
 * centred rectangle. PicturePixel and AreaPixel convert through it one axis at a time: floor
 * division when scaled up, end-to-end rounding when scaled down.
 */
#include "hosts/common/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "host_api/display_model.h"

namespace hosts::common {

namespace {

constexpr int kW = kit::kScreenWidth, kH = kit::kScreenHeight;

// Rounds down, also below 0.
int FloorDiv(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// One axis of PicturePixel: `at` relative to the picture's start.
int ToPicture(int at, int length, int size) {
  // Floored so that area pixels just before the picture map below 0: at scale 2, -1 gives -1, not
  // 0.
  if (length >= size) return FloorDiv(static_cast<long>(at) * size, length);
  if (length < 2) return 0;
  return static_cast<int>(std::lround(static_cast<double>(at) * (size - 1) / (length - 1)));
}

int ToWindow(int pixel, int length, int size) {
  // The half scale added lands in the middle of the pixel's block: at scale 3, pixel 10 gives 30 +
  // 1 = 31.
  if (length >= size) return static_cast<int>(static_cast<long>(pixel) * length / size + length / size / 2);
  return static_cast<int>(std::lround(static_cast<double>(pixel) * (length - 1) / (size - 1)));
}

}  // namespace

Rect PictureIn(int w, int h) {
  int pw, ph;
  // e.g. 1920x1080 gives scale min(3, 2) = 2, a 1280x960 picture at (320, 60).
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

Pixel PicturePixel(const Rect& picture, int x, int y) {
  return {ToPicture(x - picture.x, picture.w, kW), ToPicture(y - picture.y, picture.h, kH)};
}

Pixel AreaPixel(const Rect& picture, int x, int y) {
  return {picture.x + ToWindow(x, picture.w, kW), picture.y + ToWindow(y, picture.h, kH)};
}

}  // namespace hosts::common
