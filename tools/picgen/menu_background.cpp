// P001B.PCX: the airfield at dusk, behind the main menu. The menu and the
// boxes stand in the calm upper middle of the sky; the hangar with a jet on
// its apron keeps to the left and the tower to the right.
#include <cmath>
#include <numbers>
#include <vector>

#include "detmath.h"
#include "lettering.h"
#include "model.h"
#include "pictures.h"

namespace picgen {

namespace {

constexpr double kHorizon = 352;
constexpr double kVanishX = 250;  // where the runway meets the horizon
constexpr double kFocal = 320;
constexpr double kSunX = 300;  // the sun has just set here

Rgb Sky(double x, double y) {
  static const Stop stops[] = {{0.0, Hex(0x070a22)},  {0.3, Hex(0x161c4a)},  {0.55, Hex(0x33306e)},
                               {0.74, Hex(0x6a3e7a)}, {0.87, Hex(0xb45a6c)}, {0.95, Hex(0xe88850)},
                               {1.0, Hex(0xffbe6a)}};
  Rgb c = Gradient(stops, y / kHorizon);
  const double glow = Glow(x, y * 3, kSunX, kHorizon * 3, 520);
  c = Mix(c, Hex(0xffc884), 0.5 * glow);
  // Stars come out high up, where the sky is darkest.
  const double h = Hash(static_cast<int>(x), static_cast<int>(y), 51);
  const double fade = SmoothStep(190, 40, y);
  if (h > 0.9965 && fade > 0) c = Mix(c, Hex(0xe8ecff), fade * ((h - 0.9965) / 0.0035 * 0.7 + 0.3));
  return c;
}

// Long streaks of cloud low in the sky, lit from below by the sunset.
Rgb Clouds(Rgb sky, double x, double y) {
  const double n = Fbm(x / 160, y / 9, 5, 52);
  const double band = SmoothStep(200, 250, y) * SmoothStep(345, 315, y);
  const double cover = SmoothStep(0.56, 0.72, n) * band;
  if (cover <= 0) return sky;
  const double underside = SmoothStep(0.5, 0.8, Fbm(x / 160, (y + 3) / 9, 5, 52) - n + 0.5);
  Rgb c = Mix(Hex(0x2a2450), Hex(0xf09a70), underside * SmoothStep(240, 330, y));
  return Mix(sky, c, cover * 0.85);
}

// The far edge of the airfield: a line of trees and low buildings.
double TreeLine(double x) {
  return kHorizon - 2 - 5 * Fbm(x / 9, 1.5, 3, 53) - 4 * SmoothStep(0.6, 0.7, Noise(x / 23, 7.5, 54));
}

// The airfield seen from beside the runway: dark grass, the runway and its
// markings; returns the colour at a point of the ground.
Rgb Field(double x, double y) {
  const double z = 0.8 * kFocal / (y - kHorizon);
  const double wx = (x - kVanishX) * z / kFocal;
  Rgb c = Mix(Hex(0x0e1420), Hex(0x182028), Fbm(wx * 3, z * 0.6, 3, 55));
  const double left = 0.35, right = 1.35;
  if (wx > left && wx < right && z < 70) {
    c = Mix(Hex(0x2a2c36), Hex(0x34343e), Fbm(wx * 8, z * 2, 3, 56));
    // The centre line in dashes, and the edge stripes.
    const double centre = (left + right) / 2;
    if (std::abs(wx - centre) < 0.02 && std::fmod(z, 1.2) < 0.6) c = Hex(0x8a8a96);
    if (wx - left < 0.03 || right - wx < 0.03) c = Hex(0x7a7a86);
  }
  // The runway mirrors a little of the glowing sky.
  const double haze = 1 - detmath::Exp(-z / 30);
  return Mix(c, Mix(Hex(0x3c2c4a), Hex(0x8a5a5a), Glow(x, 0, kSunX, 0, 400)), haze);
}

Rgb Ground(int x, int y) {
  constexpr int n = 4;
  Rgb sum;
  for (int sy = 0; sy < n; ++sy)
    for (int sx = 0; sx < n; ++sx) {
      const double px = x + (sx + 0.5) / n, py = y + (sy + 0.5) / n;
      sum = sum + (py <= kHorizon + 0.5 ? Field(px, kHorizon + 0.5) : Field(px, py));
    }
  return sum * (1.0 / (n * n));
}

// A point light: a bright core and a soft halo, added to what is there.
void Light(Canvas& c, double x, double y, double size, Rgb colour) {
  const int r = static_cast<int>(std::ceil(size * 5));
  for (int py = static_cast<int>(y) - r; py <= static_cast<int>(y) + r; ++py)
    for (int px = static_cast<int>(x) - r; px <= static_cast<int>(x) + r; ++px) {
      if (!c.Inside(px, py)) continue;
      const double d = detmath::Hypot(px + 0.5 - x, py + 0.5 - y);
      const double core = std::clamp(size + 0.5 - d, 0.0, 1.0);
      const double halo = detmath::Exp(-d / (size * 1.6)) * 0.35;
      c.at(px, py) = Clamp(Mix(c.at(px, py) + colour * halo, colour, core));
    }
}

Vec2 GroundPoint(double wx, double z, double height = 0) {
  return {kVanishX + wx * kFocal / z, kHorizon + (0.8 - height) * kFocal / z};
}

void Fill(Canvas& c, const Shape& shape, const std::function<Rgb(int, int)>& colour) {
  Mask m(kWidth, kHeight);
  FillShape(m, shape);
  Paint(c, m, colour);
}

void Hangar(Canvas& c) {
  // The front wall with its arched roof, and the roof and side running back
  // towards the vanishing point.
  const double left = -12, right = 196, base = 380, eaves = 286, rise = 36;
  std::vector<Vec2> arch;
  for (int i = 0; i <= 24; ++i) {
    const double t = static_cast<double>(i) / 24;
    const double x = left + (right - left) * t;
    arch.push_back({x, eaves - rise * detmath::Sin(std::numbers::pi * t)});
  }
  auto back = [](Vec2 p) { return Vec2{p.x + 0.42 * (kVanishX - p.x), p.y + 0.42 * (kHorizon - p.y)}; };
  for (std::size_t i = 0; i + 1 < arch.size(); ++i) {
    const Vec2 a = arch[i], b = arch[i + 1];
    // Roof panels facing up catch the last light of the sky.
    const double slope = (b.y - a.y) / (b.x - a.x);
    const Rgb roof = Mix(Hex(0x3a3050), Hex(0x5a4868), SmoothStep(0.4, -0.6, slope));
    Fill(c, {{{a, b, back(b), back(a)}, false}}, [roof](int, int) { return roof; });
  }
  Fill(c, {{{{right, eaves}, {right, base}, back({right, base}), back({right, eaves})}, false}},
       [](int, int) { return Hex(0x161a28); });
  std::vector<Vec2> front = arch;
  front.push_back({right, base});
  front.push_back({left, base});
  Fill(c, {{front, false}}, [&](int x, int y) {
    // Corrugated sheet: ribs every six pixels, lit a little from above.
    const double rib = 0.5 + 0.5 * detmath::Sin((x + 0.5) * 2 * std::numbers::pi / 6);
    Rgb wall = Mix(Hex(0x1e2234), Hex(0x2a2e42), rib);
    return Mix(wall, Hex(0x4a3e5c), SmoothStep(300, 250, y) * 0.6);
  });
  // The maker's name painted over the door, catching the last of the light.
  Mask name(kWidth, kHeight);
  FillShape(name, CentredText("KORVEL", (left + right) / 2, 270, 14, 22));
  Paint(c, name, [](int, int y) { return Mix(Hex(0x9a98b4), Hex(0x6c6a88), SmoothStep(270, 284, y + 0.5)); });
  // The open door and the lit hall behind it.
  const double d0 = 24, d1 = 164, dTop = 304;
  Fill(c, {{{{d0 - 4, dTop - 5}, {d1 + 4, dTop - 5}, {d1 + 4, base}, {d0 - 4, base}}, false}},
       [](int, int) { return Hex(0x0c0e16); });
  Fill(c, {{{{d0, dTop}, {d1, dTop}, {d1, base}, {d0, base}}, false}}, [&](int x, int y) {
    const double fy = (y + 0.5 - dTop) / (base - dTop);
    Rgb hall = Mix(Hex(0xffe2a8), Hex(0x9a6a3c), SmoothStep(0.05, 0.7, fy));
    hall = Mix(hall, Hex(0x5a3c28), SmoothStep(0.75, 1.0, fy));
    // The far wall's girders and the lamps under the roof.
    if (std::fmod(x - d0, 28) < 3 && fy < 0.75) hall = hall * 0.7;
    return hall;
  });
  for (double lx = d0 + 14; lx < d1; lx += 28) Light(c, lx, dTop + 5, 1.2, Hex(0xfff6e0));
}

// The light from the door, thrown out over the apron.
void DoorLight(Canvas& c) {
  for (int y = 380; y < kHeight; ++y)
    for (int x = 0; x < 260; ++x) {
      const double spread = (y - 380) * 0.9;
      const double inside = SmoothStep(24 - spread - 10, 24 - spread + 10, x) *
                            SmoothStep(164 + spread + 10, 164 + spread - 10, x);
      const double fall = detmath::Exp(-(y - 380) / 70.0);
      c.at(x, y) = Clamp(c.at(x, y) + Hex(0x8a6236) * (inside * fall * 0.6));
    }
}

void Tower(Canvas& c) {
  const Rgb dark = Hex(0x10121c);
  // The building at the foot of the tower, with a few lit windows.
  Fill(c, {{{{548, 336}, {640, 330}, {640, 384}, {548, 384}}, false}}, [](int, int) { return Hex(0x141724); });
  for (int i = 0; i < 5; ++i) {
    const double wx = 556 + i * 16;
    if (Hash(i, 3, 57) < 0.3) continue;
    Fill(c, {{{{wx, 350}, {wx + 9, 350}, {wx + 9, 357}, {wx, 357}}, false}}, [](int, int) { return Hex(0xe8b868); });
  }
  // The shaft, lit along its left edge by the afterglow.
  Fill(c, {{{{576, 210}, {610, 210}, {612, 336}, {574, 336}}, false}},
       [&](int x, int) { return Mix(Hex(0x3a3050), dark, SmoothStep(576, 584, x + 0.5)); });
  // The cab: a band of green-lit windows under an overhanging roof.
  Fill(c, {{{{566, 210}, {620, 210}, {616, 218}, {570, 218}}, false}}, [dark](int, int) { return dark; });
  Fill(c, {{{{560, 186}, {626, 186}, {620, 210}, {566, 210}}, false}}, [](int x, int y) {
    const bool mullion = std::fmod(x - 560, 11) < 1.6;
    const Rgb glass = Mix(Hex(0xb4f0d0), Hex(0x4aa088), SmoothStep(188, 210, y + 0.5));
    return mullion ? Hex(0x142028) : glass;
  });
  Fill(c, {{{{556, 178}, {630, 178}, {626, 186}, {560, 186}}, false}}, [](int, int) { return Hex(0x1a1c2a); });
  Fill(c, {{{{592, 150}, {594, 150}, {594, 178}, {592, 178}}, false}}, [](int, int) { return Hex(0x202232); });
  Light(c, 593, 149, 1.4, Hex(0xff3020));
}

}  // namespace

Picture MenuBackground() {
  Picture p;
  Canvas& c = p.canvas;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (py > kHorizon) {
        c.at(x, y) = Ground(x, y);
      } else {
        Rgb sky = Clouds(Sky(px, py), px, py);
        const double trees = std::clamp(py + 0.5 - TreeLine(px), 0.0, 1.0);
        c.at(x, y) = Mix(sky, Hex(0x0a0c16), trees);
      }
    }

  // Far lights of the town along the horizon, and the runway's edge lights.
  for (int i = 0; i < 40; ++i) {
    const double x = 260 + Hash(i, 1, 58) * 300;
    Light(c, x, TreeLine(x) + 2 + Hash(i, 2, 58) * 2, 0.35, Mix(Hex(0xffd890), Hex(0xfff4e0), Hash(i, 3, 58)));
  }
  for (double z = 2.6; z < 70; z *= 1.16) {
    for (double wx : {0.35, 1.35}) {
      const Vec2 s = GroundPoint(wx, z, 0.02);
      Light(c, s.x, s.y, std::max(0.35, 2.4 / z), Hex(0xfff0c8));
    }
  }
  for (double wx = 0.42; wx < 1.3; wx += 0.12) {
    const Vec2 s = GroundPoint(wx, 3.2, 0.02);
    Light(c, s.x, s.y, 1.0, Hex(0x60ff90));
  }

  Hangar(c);
  DoorLight(c);
  Tower(c);

  // A jet on the apron, dark against the lit door, with the hall's warm
  // light on its near side.
  Lighting light;
  light.sun = {-0.3, 0.8, 0.4};
  light.sunColour = Hex(0xc89060);
  light.sky = Hex(0x6a5a9a);
  light.ground = Hex(0x2a2030);
  light.ambient = 0.5;
  View parked{-0.7, 0.0, 0.0, 0.22, 13, 126, 398, 40};
  // Its shadow on the apron first, a soft dark pool under the wheels.
  Mask shadow(kWidth, kHeight);
  const double groundY = parked.cy - kGearHeight * parked.scale * detmath::Cos(parked.elevation);
  Contour pool;
  for (int i = 0; i < 64; ++i) {
    const double a = 2 * std::numbers::pi * i / 64;
    pool.points.push_back({parked.cx + 70 * detmath::Cos(a), groundY + 7 * detmath::Sin(a)});
  }
  FillShape(shadow, {pool});
  Darken(c, Blur(shadow, 3), 0.6);
  DrawModel(c, JetModel(true), parked, light);

  p.keep = {Hex(0xfff0c8), Hex(0xff3020), Hex(0x60ff90)};
  return p;
}

}  // namespace picgen
