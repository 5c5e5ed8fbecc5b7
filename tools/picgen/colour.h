// Colours in the renderer: red, green, blue as doubles from 0 to 1.
#pragma once

#include <algorithm>
#include <cstdint>

namespace picgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
constexpr Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// 0xRRGGBB, as a designer writes colours.
constexpr Rgb Hex(std::uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) { return a + (b - a) * t; }

inline Rgb Clamp(Rgb c) { return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)}; }

constexpr double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// A colour along stops placed at increasing positions; outside, the end stops.
struct Stop {
  double at;
  Rgb colour;
};

template <std::size_t N>
Rgb Gradient(const Stop (&stops)[N], double t) {
  if (t <= stops[0].at) return stops[0].colour;
  for (std::size_t i = 1; i < N; ++i)
    if (t <= stops[i].at)
      return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops[N - 1].colour;
}

// Smooth 0..1 step between two edges.
inline double SmoothStep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace picgen
