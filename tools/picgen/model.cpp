/*
 * Builds a jet as a list of flat faces in model units and draws any such list onto a canvas with
 * flat lighting, a depth buffer and 4×4 sub-samples per pixel. JetModel assembles its faces with
 * small helpers for quads, thin slabs, octagonal bodies and boxes, building one side and mirroring
 * y for the other. DrawModel and Project both go through Camera, which turns model points into
 * world axes and world points into screen pixels with perspective. DrawModel lights each face once
 * as a whole, rasterises its triangles into sub-samples, then mixes every pixel over the canvas by
 * the share of its samples that were hit, and returns that share as coverage.
 */
#include "model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "detmath.h"

namespace picgen {

namespace {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Expects a non-zero vector, since it divides by the length.
Vec3 Normalised(Vec3 a) { return a * (1 / std::sqrt(Dot(a, a))); }

// Flips the spanwise y coordinate, turning a part on one side into its twin on the other.
Vec3 Mirror(Vec3 p) { return {p.x, -p.y, p.z}; }

// One cross-section of a body at position x along its length: an octagon with half-sizes across
// (y) and up (z), raised to height centre; a halfWidth of 0 marks a point.
struct Station {
  double x, halfWidth, halfHeight, centre;
};

void AddQuad(std::vector<Face>& faces, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb colour, double shine = 0.3) {
  faces.push_back({{a, b, c, d}, colour, shine});
}

// A lifting surface as a thin slab: root and tip chords, each from leading
// to trailing edge, with top and bottom faces and the edges closed.
void AddSurface(std::vector<Face>& faces, Vec3 rootLead, Vec3 rootTrail, Vec3 tipLead, Vec3 tipTrail, Vec3 thickness,
                double tipThin, Rgb top, Rgb bottom) {
  // tipThin scales the thickness at the tip: thickness 0.1 with tipThin 0.3 gives a slab 0.2 thick
  // at the root and 0.06 at the tip.
  const Vec3 tr = thickness, tt = thickness * tipThin;
  AddQuad(faces, rootLead + tr, tipLead + tt, tipTrail + tt, rootTrail + tr, top);
  AddQuad(faces, rootLead - tr, tipLead - tt, tipTrail - tt, rootTrail - tr, bottom);
  // Leading edge, trailing edge and tip are closed; no face closes the root.
  AddQuad(faces, rootLead + tr, tipLead + tt, tipLead - tt, rootLead - tr, top);
  AddQuad(faces, rootTrail + tr, tipTrail + tt, tipTrail - tt, rootTrail - tr, bottom);
  AddQuad(faces, tipLead + tt, tipTrail + tt, tipTrail - tt, tipLead - tt, bottom);
}

// A body of octagonal sections between stations; the first station may be
// a point.
void AddBody(std::vector<Face>& faces, const std::vector<Station>& stations, Vec3 offset, Rgb colour, double shine,
             bool upperHalfOnly = false) {
  const int sides = 8;
  auto ring = [&](const Station& s) {
    std::vector<Vec3> pts;
    // sides + 1 points: on a full ring the last lands one turn after the first, so quad i to i+1
    // closes the loop, and the half-step offset puts flat faces rather than corners at the top,
    // bottom and flanks.
    for (int i = 0; i <= sides; ++i) {
      // Upper-half bodies (the canopy) run from one side over the top to the other.
      const double a = upperHalfOnly ? std::numbers::pi * i / sides : 2 * std::numbers::pi * (i + 0.5) / sides;
      pts.push_back(Vec3{s.x, s.halfWidth * detmath::Cos(a), s.centre + s.halfHeight * detmath::Sin(a)} + offset);
    }
    return pts;
  };
  for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
    const auto a = ring(stations[k]), b = ring(stations[k + 1]);
    for (int i = 0; i < sides; ++i) {
      // A point station gives a ring of equal points, so a triangle is pushed rather than a quad
      // with two equal corners.
      if (stations[k].halfWidth == 0) faces.push_back({{a[i], b[i], b[i + 1]}, colour, shine});
      else AddQuad(faces, a[i], b[i], b[i + 1], a[i + 1], colour, shine);
    }
  }
}

// A box between two corners, for struts and wheels.
void AddBox(std::vector<Face>& faces, Vec3 lo, Vec3 hi, Rgb colour) {
  // Corners 0–3 lie at lo.z and 4–7 at hi.z; neither corner needs to be the smaller on any axis,
  // as the six faces come out the same.
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddQuad(faces, p[0], p[1], p[2], p[3], colour, 0.1);
  AddQuad(faces, p[4], p[5], p[6], p[7], colour, 0.1);
  AddQuad(faces, p[0], p[1], p[5], p[4], colour, 0.1);
  AddQuad(faces, p[1], p[2], p[6], p[5], colour, 0.1);
  AddQuad(faces, p[2], p[3], p[7], p[6], colour, 0.1);
  AddQuad(faces, p[3], p[0], p[4], p[7], colour, 0.1);
}

}  // namespace

// Model axes: x along the fuselage with the nose at +7.6 and the nozzle at −7.4, y across the
// span, z up to the fin's top at 4.0.
std::vector<Face> JetModel(bool wheelsDown) {
  const Rgb body = Hex(0x9aa3ad), upper = Hex(0x8b95a0), lower = Hex(0xb4bbc2);
  const Rgb glass = Hex(0x1c2a40), nozzle = Hex(0x3a3430), missile = Hex(0xe4e4e0), flash = Hex(0xc8281c);
  std::vector<Face> f;
  // clang-format off
  AddBody(f,
          {{7.6, 0, 0, -0.15}, {6.0, 0.36, 0.32, -0.1}, {4.2, 0.62, 0.55, 0}, {2.0, 0.8, 0.7, 0.05},
           {-1.0, 0.95, 0.8, 0.05}, {-4.5, 0.9, 0.78, 0.05}, {-6.8, 0.7, 0.64, 0.05}, {-7.4, 0.6, 0.56, 0.05}},
          {}, body, 0.35);
  // clang-format on
  // The canopy, a tinted bubble standing on the fuselage's back.
  // clang-format off
  AddBody(f, {{5.4, 0, 0, 0.42}, {4.3, 0.38, 0.42, 0.45}, {2.8, 0.46, 0.6, 0.55}, {1.2, 0.4, 0.45, 0.62},
              {-0.2, 0.05, 0.05, 0.75}},
          {}, glass, 0.9, true);
  // clang-format on
  // Nozzle: the open end of the fuselage.
  {
    // The same eight angles, x, half-sizes and centre as the fuselage's last station, so the cap
    // fits that ring exactly.
    Face end{{}, nozzle, 0.1};
    for (int i = 0; i < 8; ++i) {
      const double a = 2 * std::numbers::pi * (i + 0.5) / 8;
      end.points.push_back({-7.4, 0.6 * detmath::Cos(a), 0.05 + 0.56 * detmath::Sin(a)});
    }
    f.push_back(end);
  }
  // Mirroring reverses the corners' winding, which does not matter because DrawModel turns every
  // normal towards the viewer.
  for (int side = 0; side < 2; ++side) {
    auto m = [side](Vec3 p) { return side ? Mirror(p) : p; };
    // Main wing with its root strake, the tailplane and a missile on the tip.
    AddSurface(f, m({1.8, 0.85, -0.05}), m({-4.8, 0.85, -0.05}), m({-3.7, 4.9, -0.1}), m({-4.9, 4.9, -0.1}),
               {0, 0, 0.1}, 0.3, upper, lower);
    AddSurface(f, m({5.0, 0.6, 0.0}), m({1.0, 0.6, 0.0}), m({1.8, 1.35, -0.04}), m({1.0, 1.35, -0.04}), {0, 0, 0.06},
               0.5, upper, lower);
    AddSurface(f, m({-5.1, 0.7, 0.1}), m({-7.3, 0.7, 0.1}), m({-6.7, 2.9, 0.0}), m({-7.6, 2.9, 0.0}), {0, 0, 0.06}, 0.4,
               upper, lower);
    // The offset puts the missile at y = 5.0, just beyond the wing tip at 4.9.
    AddBody(f, {{-1.2, 0, 0, 0}, {-1.8, 0.12, 0.12, 0}, {-5.0, 0.12, 0.12, 0}}, m({0, 5.0, -0.1}), missile, 0.4);
  }
  // The fin, with a red flash near its top.
  AddSurface(f, {-3.0, 0, 0.7}, {-7.0, 0, 0.7}, {-6.1, 0, 4.0}, {-7.3, 0, 4.0}, {0, 0.07, 0}, 0.4, upper, upper);
  // The fin is 0.07 thick each side at its root and about 0.042 at z = 2.9, so flashes at ±0.075
  // stand just clear of its faces and win the depth test.
  for (double side : {1.0, -1.0}) {
    const double y = side * 0.075;
    AddQuad(f, {-5.4, y, 2.9}, {-7.15, y, 2.9}, {-7.25, y, 3.6}, {-5.85, y, 3.6}, flash, 0.4);
  }
  if (wheelsDown) {
    const Rgb strut = Hex(0x8a8e94), tyre = Hex(0x18181c);
    const double g = kGearHeight;
    AddBox(f, {4.5, -0.06, g + 0.5}, {4.65, 0.06, -0.4}, strut);
    AddBox(f, {4.3, -0.12, g}, {4.85, 0.12, g + 0.55}, tyre);
    for (double side : {1.0, -1.0}) {
      AddBox(f, {-1.7, side * 1.1 - 0.06, g + 0.5}, {-1.55, side * 1.1 + 0.06, -0.5}, strut);
      AddBox(f, {-1.95, side * 1.1 - 0.16, g}, {-1.3, side * 1.1 + 0.16, g + 0.65}, tyre);
    }
  }
  return f;
}

namespace {

// The model's attitude and the camera, from model axes to the screen.
struct Camera {
  // Keeps a reference, so the View must outlive the Camera; view is declared first, so the sines
  // and cosines below read it after it is bound.
  explicit Camera(const View& v) : view(v) {}
  const View& view;
  const double cr = detmath::Cos(view.roll), sr = detmath::Sin(view.roll);
  const double cp = detmath::Cos(view.pitch), sp = detmath::Sin(view.pitch);
  const double ch = detmath::Cos(view.heading), sh = detmath::Sin(view.heading);
  const double ce = detmath::Cos(view.elevation), se = detmath::Sin(view.elevation);

  // Model axes to world axes: forward along -x (flying left on the screen),
  // right wing into the screen, up as up; then the model's own attitude.
  Vec3 World(Vec3 p) const {
    // Roll, then pitch, then heading; changing the order changes the attitude for the same angles.
    Vec3 q{p.x, p.y * cr - p.z * sr, p.y * sr + p.z * cr};  // roll about the nose
    q = {q.x * cp - q.z * sp, q.y, q.x * sp + q.z * cp};    // pitch: nose up for positive
    q = {q.x * ch - q.y * sh, q.x * sh + q.y * ch, q.z};    // heading
    // Negating x sends the model's nose, at +x, towards world −x.
    return Vec3{-q.x, q.y, q.z};
  }
  // Towards the viewer, in world axes.
  Vec3 Viewer() const { return {0, -ce, se}; }
  // World to the screen: x, y in pixels and the depth away from the viewer.
  Vec3 Screen(Vec3 w) const {
    // Tilts the world by the elevation angle; k shrinks points further away, e.g. distance 40 and
    // depth 10 give k = 0.8.
    const Vec3 cam{w.x, -(w.y * se + w.z * ce), w.y * ce - w.z * se};
    const double k = view.distance / (view.distance + cam.z);
    return {view.cx + cam.x * view.scale * k, view.cy + cam.y * view.scale * k, cam.z};
  }
};

}  // namespace

// The same chain DrawModel uses, for placing things at a model point; the depth is dropped.
Vec2 Project(const View& view, Vec3 point) {
  const Camera camera(view);
  const Vec3 s = camera.Screen(camera.World(point));
  return {s.x, s.y};
}

Mask DrawModel(Canvas& canvas, const std::vector<Face>& model, const View& view, const Lighting& light) {
  const Camera camera(view);
  const Vec3 sun = Normalised(light.sun);
  const Vec3 viewer = camera.Viewer();
  // The halfway vector between sun and viewer, used for the specular highlight.
  const Vec3 half = Normalised(sun + viewer);

  struct Projected {
    std::vector<Vec3> points;  // screen x, y and depth
    Rgb colour;
  };
  std::vector<Projected> faces;
  // The screen bounding box of all faces, which limits the sample buffers below.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Face& face : model) {
    std::vector<Vec3> world;
    for (const Vec3& p : face.points) world.push_back(camera.World(p));
    // The normal comes from the first three points, so each face needs those three not in a line.
    Vec3 n = Normalised(Cross(world[1] - world[0], world[2] - world[0]));
    // Faces are lit on the side the viewer sees.
    if (Dot(n, viewer) < 0) n = n * -1;
    const double diffuse = std::max(0.0, Dot(n, sun));
    const double specular = detmath::Pow(std::max(0.0, Dot(n, half)), 24) * face.shine;
    // Up-facing faces (n.z = 1) take the sky colour, down-facing ones the ground, and vertical
    // ones an even mix.
    const Rgb ambient = Mix(light.ground, light.sky, 0.5 + 0.5 * n.z) * light.ambient;
    const Rgb c = face.colour * (ambient + light.sunColour * diffuse) + light.sunColour * specular;
    Projected pr{{}, Clamp(c)};
    for (const Vec3& w : world) {
      const Vec3 s = camera.Screen(w);
      minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
      minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
      pr.points.push_back(s);
    }
    faces.push_back(std::move(pr));
  }

  Mask coverage(canvas.width(), canvas.height());
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
            x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
            y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(maxY)));
  // A model wholly off the canvas leaves it untouched and returns empty coverage.
  if (x1 < x0 || y1 < y0) return coverage;
  constexpr int kSub = 4;  // samples each way in a pixel
  // Buffers span only the bounding box, kSub samples per pixel each way: a box of 100 × 40 pixels
  // gives 400 × 160 samples.
  const int w = (x1 - x0 + 1) * kSub, h = (y1 - y0 + 1) * kSub;
  std::vector<double> depth(static_cast<std::size_t>(w) * h, std::numeric_limits<double>::infinity());
  std::vector<Rgb> colour(static_cast<std::size_t>(w) * h);
  for (const Projected& face : faces) {
    // Each face is split into a fan of triangles from its first point, which covers it correctly
    // only when it is convex.
    for (std::size_t t = 1; t + 1 < face.points.size(); ++t) {
      const Vec3 a = face.points[0], b = face.points[t], c = face.points[t + 1];
      const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      // Edge-on triangles are skipped; since the weights are divided by the signed area, either
      // winding passes the inside test.
      if (std::abs(area) < 1e-9) continue;
      const int sx0 = std::max(0, static_cast<int>((std::min({a.x, b.x, c.x}) - x0) * kSub));
      const int sx1 = std::min(w - 1, static_cast<int>((std::max({a.x, b.x, c.x}) - x0) * kSub) + 1);
      const int sy0 = std::max(0, static_cast<int>((std::min({a.y, b.y, c.y}) - y0) * kSub));
      const int sy1 = std::min(h - 1, static_cast<int>((std::max({a.y, b.y, c.y}) - y0) * kSub) + 1);
      for (int sy = sy0; sy <= sy1; ++sy)
        for (int sx = sx0; sx <= sx1; ++sx) {
          const double px = x0 + (sx + 0.5) / kSub, py = y0 + (sy + 0.5) / kSub;
          // Barycentric weights of the sample point; all three are non-negative only inside the
          // triangle.
          const double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
          const double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
          const double wc = 1 - wa - wb;
          if (wa < 0 || wb < 0 || wc < 0) continue;
          const double z = wa * a.z + wb * b.z + wc * c.z;
          const std::size_t i = static_cast<std::size_t>(sy) * w + sx;
          // The nearer sample wins; on equal depth the face drawn first stays.
          if (z < depth[i]) depth[i] = z, colour[i] = face.colour;
        }
    }
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgb sum;
      int n = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const std::size_t i = static_cast<std::size_t>((y - y0) * kSub + sy) * w + (x - x0) * kSub + sx;
          // Samples still at infinity were never hit and are left out of the average.
          if (depth[i] != std::numeric_limits<double>::infinity()) sum = sum + colour[i], ++n;
        }
      if (n == 0) continue;
      // E.g. 12 of 16 samples hit gives a = 0.75: the hit samples' mean colour covers three
      // quarters of the old pixel, which softens the model's edges.
      const double a = static_cast<double>(n) / (kSub * kSub);
      canvas.at(x, y) = Mix(canvas.at(x, y), sum * (1.0 / n), a);
      coverage.at(x, y) = a;
    }
  return coverage;
}

}  // namespace picgen
