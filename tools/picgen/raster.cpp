/*
 * Carries out the drawing primitives: turning corners into arcs, filling contours into coverage
 * masks, painting and darkening a canvas through masks, reshaping masks, and a seeded value noise
 * and a radial glow. Shapes go through Rounded and FillShape into a Mask. Grow, Blur or Shifted
 * may then reshape that mask before Paint or Darken applies it to a Canvas. Trigonometry and hypot
 * go through detmath.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "detmath.h"

namespace picgen {

Contour Rounded(const std::vector<Corner>& corners, bool hole) {
  Contour out;
  out.hole = hole;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    // A radius of zero or less keeps the corner as a single point.
    if (c.radius <= 0) {
      out.points.push_back({c.x, c.y});
      continue;
    }
    const Corner& a = corners[(i + n - 1) % n];
    const Corner& b = corners[(i + 1) % n];
    // These are unit vectors from the corner towards its two neighbours, and the angle is the
    // corner's interior angle between them.
    double ux = a.x - c.x, uy = a.y - c.y, vx = b.x - c.x, vy = b.y - c.y;
    const double lu = detmath::Hypot(ux, uy), lv = detmath::Hypot(vx, vy);
    ux /= lu, uy /= lu, vx /= lv, vy /= lv;
    const double angle = detmath::Acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    // The arc touches both edges at this distance from the corner.
    const double along = c.radius / detmath::Tan(angle / 2);
    double bx = ux + vx, by = uy + vy;
    const double lb = detmath::Hypot(bx, by);
    bx /= lb, by /= lb;
    // The arc's centre lies on the bisector at radius / sin(angle/2) from the corner, where it is
    // radius away from both edges. For example, a right angle with radius 2 puts the tangent
    // points 2 from the corner (2 / tan 45°) and the centre 2.83 along the bisector.
    const double cx = c.x + bx * c.radius / detmath::Sin(angle / 2);
    const double cy = c.y + by * c.radius / detmath::Sin(angle / 2);
    const double a0 = detmath::Atan2(c.y + uy * along - cy, c.x + ux * along - cx);
    double a1 = detmath::Atan2(c.y + vy * along - cy, c.x + vx * along - cx);
    // The sweep is folded into -pi..pi, so the arc takes the short way between the tangent points
    // whichever way the outline winds.
    double sweep = a1 - a0;
    while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    // About one segment a unit of arc: the chords stay within a small fraction of a unit.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * c.radius)));
    // Emits steps + 1 points, including both tangent points.
    for (int s = 0; s <= steps; ++s) {
      const double t = a0 + sweep * s / steps;
      out.points.push_back({cx + c.radius * detmath::Cos(t), cy + c.radius * detmath::Sin(t)});
    }
  }
  return out;
}

namespace {

// Uses the shoelace formula, and its sign gives the winding. FillShape calls it only with three or
// more points.
double SignedArea(const std::vector<Vec2>& p) {
  double a = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

// Marks where an edge meets a sample row, with +1 or -1 by the edge's direction in y.
struct Crossing {
  double x;
  int winding;
};

// Adds weight times the covered part of each pixel of the span [x0, x1).
void AddSpan(std::vector<double>& row, double x0, double x1, double weight) {
  // Clamping keeps spans off the canvas from touching the row. For example, the span 2.25..4.5
  // with weight 1 adds 0.75 to pixel 2, 1 to pixel 3 and 0.5 to pixel 4.
  const double w = static_cast<double>(row.size());
  x0 = std::clamp(x0, 0.0, w);
  x1 = std::clamp(x1, 0.0, w);
  if (x1 <= x0) return;
  const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
  if (i0 == i1) {
    row[i0] += (x1 - x0) * weight;
    return;
  }
  row[i0] += (i0 + 1 - x0) * weight;
  for (int i = i0 + 1; i < i1; ++i) row[i] += weight;
  // x1 can equal the row's width, and then no pixel is left to take the remainder.
  if (i1 < static_cast<int>(row.size())) row[i1] += (x1 - i1) * weight;
}

}  // namespace

void FillShape(Mask& mask, const Shape& shape) {
  // Solids wind one way and holes the other, whatever order their points
  // were given in; a pixel is inside where the winding is positive.
  std::vector<std::vector<Vec2>> outlines;
  double top = 1e9, bottom = -1e9;
  for (const Contour& c : shape) {
    if (c.points.size() < 3) continue;
    std::vector<Vec2> p = c.points;
    // Reverses a solid of negative area and a hole of zero or positive area, so solids and holes
    // always wind opposite ways and cancel where they overlap.
    if ((SignedArea(p) < 0) != c.hole) std::reverse(p.begin(), p.end());
    for (const Vec2& v : p) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    outlines.push_back(std::move(p));
  }
  if (outlines.empty()) return;
  constexpr int kSubRows = 16;  // samples down each pixel; across, coverage is exact
  // Only the rows between the outlines' top and bottom, clamped to the mask, are scanned.
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(mask.height() - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<double> row(static_cast<std::size_t>(mask.width()));
  std::vector<Crossing> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(row.begin(), row.end(), 0.0);
    for (int s = 0; s < kSubRows; ++s) {
      // The 16 samples sit at the centres of equal bands of the pixel: y + 0.03125, y + 0.09375
      // and so on.
      const double sy = y + (s + 0.5) / kSubRows;
      crossings.clear();
      for (const auto& p : outlines)
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
          const Vec2 a = p[j], b = p[i];
          // Uses a half-open test, so a vertex lying on the sample row counts once and horizontal
          // edges never count.
          if ((a.y <= sy) == (b.y <= sy)) continue;
          crossings.push_back({a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? -1 : 1});
        }
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      int winding = 0;
      // The winding is summed left to right, and each gap with a positive sum covers 1/16 of the
      // pixel's height over its span.
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        if (winding > 0) AddSpan(row, crossings[i].x, crossings[i + 1].x, 1.0 / kSubRows);
      }
    }
    // Coverage adds to what the mask already holds and is capped at 1, which forms the union with
    // earlier shapes.
    for (int x = 0; x < mask.width(); ++x)
      if (row[x] > 0) mask.at(x, y) = std::min(1.0, mask.at(x, y) + row[x]);
  }
}

void Paint(Canvas& canvas, const Mask& mask, const std::function<Rgb(int, int)>& colour) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const double a = mask.at(x, y);
      // Pixels with zero coverage never call colour.
      if (a > 0) canvas.at(x, y) = Mix(canvas.at(x, y), colour(x, y), a);
    }
}

void Paint(Canvas& canvas, const Mask& mask, Rgb colour) {
  Paint(canvas, mask, [colour](int, int) { return colour; });
}

void Darken(Canvas& canvas, const Mask& mask, double amount) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = canvas.at(x, y) * (1 - amount * mask.at(x, y));
}

Mask Grow(const Mask& mask, double radius) {
  // Offsets near the rim count in part, which keeps the grown edge smooth.
  struct Offset {
    int dx, dy;
    double weight;
  };
  std::vector<Offset> disc;
  const int r = static_cast<int>(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // The weight falls linearly to 0 across a one-pixel rim. With radius 2, an offset at
      // distance 2 weighs 0.5 and one at 2.5 weighs 0.
      const double weight = std::clamp(radius + 0.5 - detmath::Hypot(dx, dy), 0.0, 1.0);
      if (weight > 0) disc.push_back({dx, dy, weight});
    }
  Mask out(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.at(x, y) <= 0) continue;
      const double m = mask.at(x, y);
      for (const Offset& o : disc) {
        if (!out.Inside(x + o.dx, y + o.dy)) continue;
        double& v = out.at(x + o.dx, y + o.dy);
        // Takes the maximum rather than the sum, so overlapping discs never exceed the source
        // pixel's coverage.
        v = std::max(v, m * o.weight);
      }
    }
  return out;
}

Mask Blur(const Mask& mask, int radius) {
  Mask a = mask;
  Mask b(mask.width(), mask.height());
  const double n = 2.0 * radius + 1;
  // Each pass runs a horizontal and then a vertical box of 2r + 1 pixels. Two passes give a
  // triangular fall-off 4r + 1 pixels wide.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        double s = 0;
        // Clamped repeats the edge pixels, so coverage near the border is not pulled towards 0.
        for (int d = -radius; d <= radius; ++d) s += a.Clamped(x + d, y);
        b.at(x, y) = s / n;
      }
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        double s = 0;
        for (int d = -radius; d <= radius; ++d) s += b.Clamped(x, y + d);
        a.at(x, y) = s / n;
      }
  }
  return a;
}

Mask Shifted(const Mask& mask, int dx, int dy) {
  Mask out(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.Inside(x - dx, y - dy)) out.at(x, y) = mask.at(x - dx, y - dy);
  return out;
}

double Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Keeps the low 24 bits, which a double holds exactly, and gives values in [0, 1).
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double Noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // The smoothstep 3t² - 2t³ makes the blend flat at each lattice point, so the cell edges don't
  // show as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  // Blends the four corner hashes bilinearly with the eased weights.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed and a grid about twice as fine and offset, at half the
    // previous amplitude.
    sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    total += amplitude;
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 5.3;
    amplitude *= 0.5;
  }
  // Dividing by the summed amplitudes keeps the result within Noise's range.
  return sum / total;
}

double Glow(double x, double y, double cx, double cy, double radius) {
  const double d = detmath::Hypot(x - cx, y - cy) / radius;
  if (d >= 1) return 0;
  const double t = 1 - d;
  // The fall-off is quadratic, so halfway out the glow is 0.25.
  return t * t;
}

}  // namespace picgen
