#include "hosts/desktop/window_geometry.h"

#include <algorithm>

#include "host_api/display_model.h"

namespace hosts::desktop {

namespace {

constexpr int kW = kit::kScreenWidth, kH = kit::kScreenHeight;

// Where a window of `length` (frame `before` and `after` included) starts
// in an area: centred, but not beyond its start.
int Centre(int areaStart, int area, int length, int before, int after) {
  const int total = length + before + after;
  return areaStart + std::max(0, (area - total) / 2) + before;
}

}  // namespace

Placement PlaceWindow(const Rect& usable, const Frame& frame, std::optional<int> wanted) {
  const int byWidth = (usable.w - frame.left - frame.right) / kW;
  const int byHeight = (usable.h - frame.top - frame.bottom) / kH;
  int scale = std::max(1, std::min(byWidth, byHeight));
  if (wanted) scale = std::clamp(*wanted, 1, scale);
  return {scale,
          {Centre(usable.x, usable.w, kW * scale, frame.left, frame.right),
           Centre(usable.y, usable.h, kH * scale, frame.top, frame.bottom)}};
}

}  // namespace hosts::desktop
