// A flat-shaded polygon model of a jet fighter, as flight simulators of the
// time drew their aircraft, rendered with a depth buffer and anti-aliased.
#pragma once

#include <vector>

#include "raster.h"

namespace picgen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// A flat face; its points lie in one plane, in either winding.
struct Face {
  std::vector<Vec3> points;
  Rgb colour;
  double shine = 0.3;  // share of the sun's colour reflected as a highlight
};

// The jet in its own axes: x forward, y to the right wing, z up; about 15
// units long. With its wheels down it stands on the plane z = kGearHeight.
constexpr double kGearHeight = -2.05;
std::vector<Face> JetModel(bool wheelsDown = false);

struct Lighting {
  Vec3 sun{-0.4, -0.5, 0.75};  // towards the sun, in world axes (see View)
  Rgb sunColour{1, 1, 1};
  Rgb sky{0.55, 0.65, 0.8};     // light from above
  Rgb ground{0.25, 0.25, 0.2};  // light from below
  double ambient = 0.45;
};

// Where and how the model is seen. The model is turned by roll, then pitch,
// then heading (radians); in world axes x points right on the screen, y into
// the screen and z up. The camera then looks down on it by `elevation`.
struct View {
  double heading = 0, pitch = 0, roll = 0, elevation = 0;
  double scale = 10;  // pixels a unit at the model's centre
  double cx = 320, cy = 240;
  double distance = 60;  // for the perspective, in units
};

// Where a point of the model, in its own axes, appears on the screen.
Vec2 Project(const View& view, Vec3 point);

// Paints the model over the canvas; returns its coverage.
Mask DrawModel(Canvas& canvas, const std::vector<Face>& model, const View& view, const Lighting& light);

}  // namespace picgen
