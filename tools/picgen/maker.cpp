// TZ.PCX: the maker's screen. The Korvel Simulations emblem, a delta jet
// breaking out of a chrome ring, above the name, over sunrise on a planet's
// rim seen from orbit.
#include <cmath>
#include <numbers>

#include "detmath.h"
#include "lettering.h"
#include "pictures.h"

namespace picgen {

namespace {

// The planet: a huge disc whose rim arcs across the lower part of the screen.
constexpr double kPlanetX = 320, kPlanetY = 1480, kPlanetR = 1110;
constexpr double kSunX = 320, kSunY = kPlanetY - kPlanetR - 2;

Rgb Space(double x, double y) {
  Rgb c = Mix(Hex(0x000000), Hex(0x050a1e), SmoothStep(0, 420, y));
  // A few stars, some brighter than others; none in the glow of the rim.
  const int sx = static_cast<int>(x), sy = static_cast<int>(y);
  const double h = Hash(sx, sy, 41);
  if (h > 0.9975) c = Mix(c, Hex(0xd8e4ff), (h - 0.9975) / 0.0025 * 0.8 + 0.2);
  return c;
}

Rgb Planet(double x, double y, double depth) {
  // Dark ocean and cloud, with the atmosphere bright along the limb.
  const double n = Fbm(x / 70, y / 22, 5, 43);
  Rgb c = Mix(Hex(0x02050c), Hex(0x0a1a30), SmoothStep(0.45, 0.75, n));
  c = Mix(c, Hex(0x1c5aa0), detmath::Exp(-depth / 7) * 0.8);
  c = Mix(c, Hex(0x0c2a50), detmath::Exp(-depth / 40) * 0.35);
  return c;
}

Rgb Background(double x, double y) {
  const double d = detmath::Hypot(x - kPlanetX, y - kPlanetY) - kPlanetR;
  Rgb c = d < 0 ? Planet(x, y, -d) : Space(x, y);
  if (d >= 0) {
    // The atmosphere: a thin bright band and a wide faint one.
    c = c + Hex(0x3c9cff) * (detmath::Exp(-d / 5) * 0.85) + Hex(0x1848a0) * (detmath::Exp(-d / 36) * 0.45);
  }
  // Sunrise on the rim: a hot core, a wide glow and a horizontal streak.
  const double dx = x - kSunX, dy = y - kSunY;
  const double r = detmath::Hypot(dx, dy * 1.4);
  c = c + Hex(0xffffff) * detmath::Exp(-r / 9) + Hex(0xffe0a0) * (detmath::Exp(-r / 45) * 0.6) +
      Hex(0x6080c0) * (detmath::Exp(-r / 200) * 0.25);
  c = c + Hex(0xc0d8ff) * (detmath::Exp(-std::abs(dy) / 1.6) * detmath::Exp(-std::abs(dx) / 240) * 0.9);
  return Clamp(c);
}

Rgb Chrome(double t) {
  static const Stop stops[] = {{0.0, Hex(0xffffff)},  {0.3, Hex(0xc4d8f0)},  {0.5, Hex(0x5078b8)},
                               {0.53, Hex(0x10182c)}, {0.62, Hex(0x40506c)}, {0.85, Hex(0xb8c8dc)},
                               {1.0, Hex(0xf0f6ff)}};
  return Gradient(stops, t);
}

Contour Circle(double cx, double cy, double radius, bool hole = false) {
  Contour c{{}, hole};
  const int steps = 180;
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * std::numbers::pi * i / steps;
    c.points.push_back({cx + radius * detmath::Cos(a), cy + radius * detmath::Sin(a)});
  }
  return c;
}

// The delta jet seen from above, nose up, turned by `angle` about (cx, cy).
Contour JetPlanform(double cx, double cy, double scale, double angle) {
  static const Vec2 half[] = {{0, -78}, {5, -64}, {9, -44}, {10, -22}, {54, 20}, {54, 28}, {11, 28},
                              {11, 36}, {28, 52}, {28, 58}, {8, 56},   {6, 62},  {0, 62}};
  std::vector<Vec2> pts(std::begin(half), std::end(half));
  for (int i = static_cast<int>(std::size(half)) - 2; i > 0; --i) pts.push_back({-half[i].x, half[i].y});
  Contour c;
  const double ca = detmath::Cos(angle), sa = detmath::Sin(angle);
  for (const Vec2& p : pts)
    c.points.push_back({cx + scale * (p.x * ca - p.y * sa), cy + scale * (p.x * sa + p.y * ca)});
  return c;
}

}  // namespace

Picture MakerScreen() {
  Picture p;
  Canvas& c = p.canvas;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) c.at(x, y) = Background(x + 0.5, y + 0.5);

  const double ex = 320, ey = 122;
  RaisedStyle ring;
  ring.fill = [&](int x, int y) {
    // Chrome on a ring: bands that follow the angle round the centre.
    const double a = detmath::Atan2(y + 0.5 - ey, x + 0.5 - ex);
    return Chrome(0.5 - 0.42 * detmath::Sin(a) + 0.06 * detmath::Cos(3 * a));
  };
  ring.outline = Hex(0x02040c);
  ring.outlineWidth = 2;
  ring.shadowDx = 5;
  ring.shadowDy = 5;
  const Mask ringMask = DrawRaised(c, {Circle(ex, ey, 70), Circle(ex, ey, 57, true)}, ring);

  RaisedStyle jet = ring;
  jet.fill = [&](int, int y) { return Chrome((y + 0.5 - (ey - 82)) / 164); };
  const Mask jetMask = DrawRaised(c, {JetPlanform(ex - 2, ey + 6, 0.9, 0.6)}, jet);

  RaisedStyle name;
  const double top = 222, height = 62;
  name.fill = [&](int, int y) { return Chrome((y + 0.5 - top) / height); };
  name.outline = Hex(0x02040c);
  name.outlineWidth = 2.5;
  const Mask nameMask = DrawRaised(c, CentredText("KORVEL", 320, top, height, 16), name);

  RaisedStyle line;
  line.fill = [](int, int y) { return Mix(Hex(0xd4e4fa), Hex(0x7c9cc8), SmoothStep(300, 321, y + 0.5)); };
  line.outline = Hex(0x02040c);
  line.outlineWidth = 1.5;
  line.shadowDx = 2;
  line.shadowDy = 2;
  line.bevel = 0;
  const Shape simulations = CentredText("SIMULATIONS", 320, 300, 21, 34);
  // Thin rules on either side of the second line, fading outwards.
  Shape rules;
  for (double side : {-1.0, 1.0}) {
    const double inner = 320 + side * 130, outer = 320 + side * 230;
    rules.push_back({{{inner, 309}, {outer, 309.6}, {outer, 310.4}, {inner, 312}}, false});
  }
  const Mask lineMask = DrawRaised(c, simulations, line);
  Mask ruleMask(kWidth, kHeight);
  FillShape(ruleMask, rules);
  Paint(c, ruleMask,
        [](int x, int) { return Mix(Hex(0xa8c4ec), Hex(0x14244a), SmoothStep(130, 230, std::abs(x + 0.5 - 320))); });

  RaisedStyle presents = line;
  presents.fill = [](int, int) { return Hex(0x6c88b4); };
  presents.shadow = 0;
  presents.outlineWidth = 0;
  DrawRaised(c, CentredText("PRESENTS", 320, 440, 13, 44), presents);

  Mask emphasis(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      emphasis.at(x, y) = 2 * std::max({ringMask.at(x, y), jetMask.at(x, y), nameMask.at(x, y), lineMask.at(x, y)});
  p.emphasis = std::move(emphasis);
  return p;
}

}  // namespace picgen
