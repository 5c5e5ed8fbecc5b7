// P011.PCX: "KORVEL FLIGHTSIM" in chrome over a jet banking above farmland,
// late in a clear afternoon.
#include <cmath>
#include <numbers>

#include "detmath.h"
#include "lettering.h"
#include "model.h"
#include "pictures.h"

namespace picgen {

namespace {

constexpr double kHorizon = 302;  // row of the horizon
constexpr double kFocal = 320;    // pixels a unit at distance 1

Rgb Sky(double x, double y) {
  static const Stop stops[] = {{0.0, Hex(0x060c30)},  {0.32, Hex(0x16327e)}, {0.62, Hex(0x3c6cb4)},
                               {0.86, Hex(0x92b2d6)}, {0.97, Hex(0xdcd8cc)}, {1.0, Hex(0xf4dcb8)}};
  Rgb c = Gradient(stops, y / kHorizon);
  // The low sun lies off the picture to the left; its warmth spreads along the horizon.
  const double warm = Glow(x, y * 2.2, -60, kHorizon * 2.2, 620);
  return Mix(c, Hex(0xffd8a0), 0.55 * warm);
}

Rgb HorizonHaze(double x) { return Mix(Hex(0xc6ccd0), Hex(0xf0d8b4), Glow(x, 0, -60, 0, 700)); }

// A deck of fair-weather cumulus seen from below, fading into the haze.
Rgb Clouds(Rgb sky, double x, double y) {
  const double above = kHorizon - y;
  if (above <= 0) return sky;
  const double z = 1.4 * kFocal / above;  // distance along the cloud deck
  const double wx = (x - 300) * z / kFocal;
  const double n = Fbm(wx * 0.55, z * 0.9, 5, 11);
  double cover = SmoothStep(0.5, 0.66, n);
  cover *= SmoothStep(3, 30, above) * SmoothStep(60, 140, y);
  if (cover <= 0) return sky;
  // Thick parts show grey bellies; thin edges glow with the light through them.
  const double thick = SmoothStep(0.58, 0.8, n);
  Rgb c = Mix(Hex(0xfff2e0), Hex(0x8c98b4), thick * 0.8);
  c = Mix(c, HorizonHaze(x), 0.7 * SmoothStep(6, 40, z));
  return Mix(sky, c, cover);
}

// Two ridges of hills on the horizon; returns the sky or the hill colour.
Rgb Hills(Rgb sky, double x, double y) {
  const double farTop = kHorizon - 6 - 54 * detmath::Pow(Fbm(x / 110, 0.5, 4, 21), 1.6);
  const double nearTop = kHorizon - 2 - 22 * Fbm(x / 60, 3.5, 4, 22) * SmoothStep(160, 420, x);
  Rgb c = sky;
  // Coverage of the pixel by each ridge, so their tops are smooth.
  const double far = std::clamp(y + 0.5 - farTop, 0.0, 1.0);
  if (far > 0) {
    const double shade = Fbm(x / 14, y / 10, 3, 23);
    const Rgb hill = Mix(Hex(0x8c9cb8), Hex(0xa2aec4), shade);
    c = Mix(c, Mix(hill, HorizonHaze(x), 0.25 * SmoothStep(kHorizon - 40, kHorizon, y)), far);
  }
  const double near = std::clamp(y + 0.5 - nearTop, 0.0, 1.0);
  if (near > 0) {
    const double shade = Fbm(x / 9, y / 6, 3, 24);
    c = Mix(c, Mix(Hex(0x5a6c86), Hex(0x72829a), shade), near);
  }
  return c;
}

// Farmland in perspective: fields of crops and grass, a river, haze.
Rgb GroundSample(double x, double y) {
  const double below = y - kHorizon;
  const double z = 0.9 * kFocal / below;
  const double wx = (x - 320) * z / kFocal;
  const double fieldSize = 0.55;
  const int row = static_cast<int>(std::floor(z / fieldSize));
  const double shift = Hash(row, 7, 31) * fieldSize;
  const int col = static_cast<int>(std::floor((wx + shift) / fieldSize));
  static const Rgb crops[] = {Hex(0x4a742a), Hex(0x628a34), Hex(0x3a5e24), Hex(0xa8944a),
                              Hex(0x86683a), Hex(0x80a04a), Hex(0x5a7a30), Hex(0x9c8a50)};
  const double pick = Hash(col, row, 32);
  Rgb c = crops[static_cast<int>(pick * 8) % 8];
  // Furrows run along each field, one way or the other.
  const double u = (pick > 0.5 ? wx : z) / fieldSize * 14;
  c = c * (0.9 + 0.1 * detmath::Sin(u * 2 * std::numbers::pi));
  // Hedges between fields.
  const double fx = (wx + shift) / fieldSize - col, fz = z / fieldSize - row;
  if (fx < 0.035 || fz < 0.05) c = Hex(0x2c4420);
  // The river winds through the land and mirrors the sky.
  const double river = 0.5 * detmath::Sin(z * 0.45 + 0.5) + 0.9 * detmath::Sin(z * 0.08) + 0.3;
  const double bank = std::abs(wx - river);
  if (bank < 0.09) c = Mix(Hex(0x5a7cac), Hex(0xb4c8dc), SmoothStep(60, 2, z) * 0.2 + 0.35);
  else if (bank < 0.13) c = Hex(0x6c6a44);
  const double haze = 1 - detmath::Exp(-z / 26);
  return Mix(c, HorizonHaze(x), haze);
}

Rgb Ground(int x, int y) {
  // Fields shrink to less than a pixel towards the horizon: average samples.
  constexpr int n = 4;
  Rgb sum;
  for (int sy = 0; sy < n; ++sy)
    for (int sx = 0; sx < n; ++sx) {
      const double py = y + (sy + 0.5) / n;
      const double px = x + (sx + 0.5) / n;
      sum = sum + (py <= kHorizon ? HorizonHaze(px) : GroundSample(px, py));
    }
  return sum * (1.0 / (n * n));
}

Rgb Chrome(double t) {
  static const Stop stops[] = {{0.0, Hex(0xffffff)}, {0.22, Hex(0xcfe2f8)}, {0.5, Hex(0x4a7cc8)}, {0.53, Hex(0x1c1410)},
                               {0.6, Hex(0x6a3e1c)}, {0.82, Hex(0xe0a458)}, {1.0, Hex(0xfff2c8)}};
  return Gradient(stops, t);
}

Rgb Fire(double t) {
  static const Stop stops[] = {{0.0, Hex(0xfff4a0)}, {0.4, Hex(0xffc030)}, {0.75, Hex(0xf06a10)}, {1.0, Hex(0xb82010)}};
  return Gradient(stops, t);
}

// Vapour streaming from the wingtips in a hard turn, fading behind.
void WingtipVapour(Canvas& c, const View& jet) {
  for (double side : {1.0, -1.0}) {
    const Vec2 a = Project(jet, {-4.6, side * 5.0, -0.1}), b = Project(jet, {-40, side * 5.0, -0.1});
    const double dx = b.x - a.x, dy = b.y - a.y, len = detmath::Hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    Mask trail(kWidth, kHeight);
    FillShape(trail, {{{{a.x + nx * 0.5, a.y + ny * 0.5},
                        {b.x + nx * 5, b.y + ny * 5},
                        {b.x - nx * 5, b.y - ny * 5},
                        {a.x - nx * 0.5, a.y - ny * 0.5}},
                       false}});
    trail = Blur(trail, 1);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (trail.at(x, y) <= 0) continue;
        const double along = std::clamp(((x + 0.5 - a.x) * dx + (y + 0.5 - a.y) * dy) / (len * len), 0.0, 1.0);
        trail.at(x, y) *= 0.6 * (1 - along) * (1 - along);
      }
    Paint(c, trail, Hex(0xf4f8ff));
  }
}

}  // namespace

Picture TitleScreen() {
  Picture p;
  Canvas& c = p.canvas;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (y < kHorizon + 1) {
        const double px = x + 0.5, py = y + 0.5;
        Rgb sky = Clouds(Sky(px, py), px, py);
        c.at(x, y) = Hills(sky, px, py);
      }
      if (y >= static_cast<int>(kHorizon)) {
        const Rgb g = Ground(x, y);
        c.at(x, y) = y == static_cast<int>(kHorizon) ? Mix(c.at(x, y), g, 0.5) : g;
      }
    }

  Mask emphasis(kWidth, kHeight);
  // The wingman far off, then the leader close by.
  const std::vector<Face> jet = JetModel();
  Lighting light;
  light.sun = {-0.3, -0.8, 0.5};
  light.sunColour = Hex(0xfff0dc);
  light.sky = Hex(0x8ab0e0);
  light.ground = Hex(0x8a8070);
  light.ambient = 0.5;
  const View wingman{-0.35, 0.0, 0.5, 0.35, 3.2, 150, 262, 60};
  DrawModel(c, jet, wingman, light);
  const View leader{-0.45, -0.05, 0.6, 0.35, 17, 392, 350, 45};
  WingtipVapour(c, leader);
  const Mask jetMask = DrawModel(c, jet, leader, light);

  const double slant = 0.18;
  RaisedStyle chrome;
  const double top1 = 30, h1 = 100;
  chrome.fill = [&](int, int y) { return Chrome((y + 0.5 - top1) / h1); };
  chrome.outline = Hex(0x08102c);
  chrome.outlineWidth = 3;
  chrome.shadowDx = 6;
  chrome.shadowDy = 7;
  const Mask korvel = DrawRaised(c, CentredText("KORVEL", 320, top1, h1, 12, slant), chrome);

  RaisedStyle fire;
  const double top2 = 150, h2 = 46;
  fire.fill = [&](int, int y) { return Fire((y + 0.5 - top2) / h2); };
  fire.outline = Hex(0x200806);
  fire.outlineWidth = 2.5;
  fire.shadowDx = 4;
  fire.shadowDy = 5;
  fire.bevel = 0.35;
  const Mask flightsim = DrawRaised(c, CentredText("FLIGHTSIM", 320, top2, h2, 26, slant), fire);

  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      emphasis.at(x, y) = 3 * std::max(korvel.at(x, y), flightsim.at(x, y)) + 2 * jetMask.at(x, y);
  p.emphasis = std::move(emphasis);
  return p;
}

}  // namespace picgen
