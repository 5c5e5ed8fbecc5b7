// Drawing in true colour before the picture is reduced to 256 colours:
// images, anti-aliased shapes, masks and a deterministic noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "colour.h"

namespace picgen {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

template <typename T>
class Image {
 public:
  Image(int width, int height, T fill = T{})
      : width_(width), height_(height), data_(static_cast<std::size_t>(width) * height, fill) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  T& at(int x, int y) { return data_[static_cast<std::size_t>(y) * width_ + x]; }
  const T& at(int x, int y) const { return data_[static_cast<std::size_t>(y) * width_ + x]; }
  // Outside the image the nearest edge pixel.
  const T& Clamped(int x, int y) const {
    return at(x < 0 ? 0 : x >= width_ ? width_ - 1 : x, y < 0 ? 0 : y >= height_ ? height_ - 1 : y);
  }

 private:
  int width_, height_;
  std::vector<T> data_;
};

using Canvas = Image<Rgb>;
using Mask = Image<double>;  // coverage 0..1

struct Vec2 {
  double x = 0, y = 0;
};

// One closed outline. A hole cuts what the solid outlines of its shape cover.
struct Contour {
  std::vector<Vec2> points;
  bool hole = false;
};
using Shape = std::vector<Contour>;

// An outline with rounded corners: each corner is given with the radius of
// the arc that replaces it (0 keeps it sharp).
struct Corner {
  double x, y, radius = 0;
};
Contour Rounded(const std::vector<Corner>& corners, bool hole = false);

// Shapes are defined in their own units; this places them in pixels.
struct Placement {
  double scale = 1, x = 0, y = 0;
  double slant = 0;  // x moves right by slant * (height above the baseline y)
  Vec2 Apply(Vec2 p, double baseline) const {
    return {x + p.x * scale + slant * (baseline - p.y) * scale, y + p.y * scale};
  }
};

// Adds the shape's coverage of every pixel to the mask (capped at 1), so
// separate shapes drawn into one mask make their union. Outlines overlap
// freely: a pixel is covered where it lies inside any solid outline and
// inside no hole.
void FillShape(Mask& mask, const Shape& shape);

// Paints colour over the canvas where the mask covers it.
void Paint(Canvas& canvas, const Mask& mask, const std::function<Rgb(int x, int y)>& colour);
void Paint(Canvas& canvas, const Mask& mask, Rgb colour);
// Darkens the canvas by amount where the mask covers it: a shadow.
void Darken(Canvas& canvas, const Mask& mask, double amount);

// Grey-scale dilation by a disc: the mask grown by radius pixels.
Mask Grow(const Mask& mask, double radius);
// Box blur of the given radius, run twice for a softer fall-off.
Mask Blur(const Mask& mask, int radius);
Mask Shifted(const Mask& mask, int dx, int dy);

// Value noise from a fixed hash: the same arguments give the same value on
// every run. Noise is 0..1; Fbm sums octaves of it.
double Hash(int x, int y, std::uint32_t seed);
double Noise(double x, double y, std::uint32_t seed);
double Fbm(double x, double y, int octaves, std::uint32_t seed);

// A soft round glow: 1 at the centre falling to 0 at radius.
double Glow(double x, double y, double cx, double cy, double radius);

}  // namespace picgen
