// picgen's building blocks: the PCX writer read back by the kit, the
// reduction to 256 colours, and the coverage of filled shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lettering.h"
#include "palette.h"
#include "pcx.h"
#include "platform/pictures.h"
#include "raster.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"

namespace {

using kittest::KitTest;

// Lines that end in the middle of runs, runs longer than a count byte can
// hold, lone bytes that would read as counts, and an odd width (a padded line).
picgen::Indexed AwkwardPicture() {
  // 141 is odd, so each line is padded; one value across 141 pixels needs three runs, as a count
  // byte holds at most 63 (63 + 63 + 15).
  picgen::Indexed img(141, 6);
  for (int x = 0; x < img.width(); ++x) {
    img.at(x, 0) = 7;
    // Alternating 192 and 255: lone values in the count range, which must not be read back as
    // counts.
    img.at(x, 1) = static_cast<std::uint8_t>(x % 2 ? 192 : 255);
    // 64 pixels of 191, the largest value outside the count range, then 77 of 193 just inside it.
    img.at(x, 2) = static_cast<std::uint8_t>(x < 64 ? 191 : 193);
    // Short runs of 0..4, broken by a single 250 at the last pixel.
    img.at(x, 3) = static_cast<std::uint8_t>(x == 140 ? 250 : x % 5);
    img.at(x, 4) = 200;
    img.at(x, 5) = static_cast<std::uint8_t>(x);
  }
  return img;
}

TEST_F(KitTest, PicturesFromPicgenReadBackThroughTheKit) {
  fixtures::TempDir dir;
  const picgen::Indexed img = AwkwardPicture();
  picgen::DacPalette palette;
  // Each DAC component stays in 0..63: k % 64, k × 5 % 64 and 63 - k % 64.
  for (int k = 0; k < 256; ++k)
    palette[k] = {static_cast<std::uint8_t>(k % 64), static_cast<std::uint8_t>(k * 5 % 64),
                  static_cast<std::uint8_t>(63 - k % 64)};
  picgen::WriteBytes("A.PCX", picgen::EncodePcx(img, palette));

  std::int16_t width = 0, height = 0, colours = 0;
  kit::Palette read{};
  ASSERT_EQ(kit::ReadPcxInfo("A.PCX", width, height, colours, read), kit::kPcxDone);
  EXPECT_EQ(width, 141);
  EXPECT_EQ(height, 6);
  EXPECT_EQ(colours, 256);
  // The program divides an 8-bit palette by 4: that must give the DAC values back.
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(read[3 * k] / 4, palette[k].r) << "entry " << k;
    EXPECT_EQ(read[3 * k + 1] / 4, palette[k].g) << "entry " << k;
    EXPECT_EQ(read[3 * k + 2] / 4, palette[k].b) << "entry " << k;
  }
  // Entry 63 has red 63, which the file holds as 255 rather than 63 × 4 = 252; 255 / 4 still gives
  // 63 back.
  EXPECT_EQ(read[3 * 63], 255);

  Clear(99);
  ASSERT_EQ(kit::ShowPcx(kit::kPixelSet, 0, 0, "A.PCX"), kit::kPcxDone);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(Pixel(x, y), img.at(x, y)) << "at " << x << "," << y;
    // x = 141 is the padding byte's column; it must keep the cleared 99.
    EXPECT_EQ(Pixel(img.width(), y), 99) << "the padding byte of line " << y << " is drawn";
  }
}

// The DAC colour the reduced picture shows at a pixel, by way of its index into the reduced
// palette.
std::array<std::uint8_t, 3> Shown(const picgen::Reduced& r, int x, int y) {
  const picgen::Dac d = r.palette[r.pixels.at(x, y)];
  return {d.r, d.g, d.b};
}

TEST(Reduce, GivesColoursTheVgaCanShowEntriesOfTheirOwnWithoutDither) {
  picgen::Canvas canvas(picgen::kWidth, picgen::kHeight);
  const picgen::Rgb stripes[] = {picgen::Hex(0x10305a), picgen::Hex(0xf0e0c0), picgen::Hex(0x5a8a30),
                                 picgen::Hex(0xc82818), picgen::Hex(0x808488), picgen::Hex(0x202020)};
  // Tiles 40 wide and 60 tall cycle through the six colours; each pixel must then show exactly
  // ToDac of its own colour, with no neighbouring colour dithered in.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = picgen::Exact(stripes[(x / 40 + y / 60) % 6]);
  const picgen::Reduced r = picgen::Reduce(canvas);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const picgen::Dac want = picgen::ToDac(canvas.at(x, y));
      ASSERT_EQ(Shown(r, x, y), (std::array<std::uint8_t, 3>{want.r, want.g, want.b})) << "at " << x << "," << y;
    }
}

TEST(Reduce, DithersAGradientSoThatEveryTileKeepsItsColour) {
  // A gentle slope across the screen: three VGA steps, where plain rounding would show four bands.
  picgen::Canvas canvas(picgen::kWidth, picgen::kHeight);
  // The two ends differ by 3 in each DAC component.
  const picgen::Rgb from = picgen::FromDac({20, 24, 40}), to = picgen::FromDac({23, 27, 43});
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = picgen::Mix(from, to, x / 640.0);
  const picgen::Reduced r = picgen::Reduce(canvas);
  double worst = 0;
  // Compares the mean colour of each 8×8 tile, which dithering should keep, rather than single
  // pixels, which it changes.
  for (int ty = 0; ty < canvas.height(); ty += 8)
    for (int tx = 0; tx < canvas.width(); tx += 8) {
      picgen::Rgb want, got;
      for (int y = ty; y < ty + 8; ++y)
        for (int x = tx; x < tx + 8; ++x) {
          want = want + canvas.at(x, y) * (1.0 / 64);
          got = got + picgen::FromDac(r.palette[r.pixels.at(x, y)]) * (1.0 / 64);
        }
      // The largest channel difference over all tiles between the canvas's mean and the shown
      // mean.
      worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
    }
  // Rounding alone would be off by up to half a step.
  EXPECT_LT(worst * 63, 0.1);
}

TEST(Reduce, LeavesTheFurnitureEntriesAsTheyAre) {
  picgen::Canvas canvas(picgen::kWidth, picgen::kHeight, picgen::Hex(0x40a040));
  // A flat green canvas reduced with red as the second argument; the furniture entries must still
  // hold their fixed colours afterwards.
  const picgen::Reduced r = picgen::Reduce(canvas, {picgen::Hex(0xff0000)});
  for (const picgen::FixedEntry& e : picgen::FurnitureEntries()) {
    EXPECT_EQ(r.palette[e.index].r, e.colour.r) << "entry " << e.index;
    EXPECT_EQ(r.palette[e.index].g, e.colour.g) << "entry " << e.index;
    EXPECT_EQ(r.palette[e.index].b, e.colour.b) << "entry " << e.index;
  }
}

picgen::Contour Polygon(std::vector<picgen::Vec2> points, bool hole = false) { return {std::move(points), hole}; }

picgen::Contour Box(double x0, double y0, double x1, double y1, bool hole = false) {
  // Corners in order round the box, so Area of the box (0,0)-(2,3) gives 6.
  return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole);
}

double Area(const std::vector<picgen::Vec2>& p) {
  double a = 0;
  // Shoelace sum; j starts at the last point so the closing edge from last to first is included,
  // and the absolute value makes either winding give the same area.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::abs(a) / 2;
}

picgen::Contour Circle(double cx, double cy, double r, bool hole = false) {
  std::vector<picgen::Vec2> p;
  // 90 points 4 degrees (pi/45 radians) apart; the polygon's area is a little less than pi r²,
  // which is why the ring case measures it with Area.
  for (int i = 0; i < 90; ++i)
    p.push_back({cx + r * std::cos(i * std::numbers::pi / 45), cy + r * std::sin(i * std::numbers::pi / 45)});
  return Polygon(std::move(p), hole);
}

TEST(FillShape, CoversEachShapeByItsArea) {
  const picgen::Contour outer = Circle(300, 200, 30), inner = Circle(300, 200, 20, true);
  // Expected areas: 20.5 × 6.5 = 133.25 for the box; 400 + 400 - 100 = 700 for the overlap; 400 -
  // 100 = 300 with the hole; 100 for the box whose outside hole removes nothing; 100 for the
  // quarter of the off-picture box that lies inside; and 1600 less (4 - pi) × 10² for four corners
  // of radius 10.
  struct Case {
    const char* what;
    picgen::Shape shape;
    double area, tolerance;
  } cases[] = {
      {"a box on fractional edges", {Box(10.25, 20.5, 30.75, 27)}, 20.5 * 6.5, 1e-9},
      {"a triangle", {Polygon({{100, 100}, {160, 100}, {100, 140}})}, 1200, 0.5},
      {"a ring", {outer, inner}, Area(outer.points) - Area(inner.points), 0.5},
      {"two overlapping boxes", {Box(50, 50, 70, 70), Box(60, 60, 80, 80)}, 700, 1e-9},
      {"a hole given in the same winding as its solid",
       {Box(100, 300, 120, 320), Polygon({{105, 305}, {115, 305}, {115, 315}, {105, 315}}, true)},
       300,
       1e-9},
      {"a hole outside any solid", {Box(200, 300, 210, 310), Box(220, 300, 230, 310, true)}, 100, 1e-9},
      {"a box partly off the picture", {Box(-10, -10, 10, 10)}, 100, 1e-9},
      {"a square with rounded corners",
       {picgen::Rounded({{400, 400, 10}, {440, 400, 10}, {440, 440, 10}, {400, 440, 10}})},
       1600 - (4 - std::numbers::pi) * 100,
       1},
  };
  // Coverage summed over the mask must equal the shape's area, and no pixel may exceed 1, so
  // overlaps are not counted twice.
  for (const Case& c : cases) {
    picgen::Mask mask(picgen::kWidth, picgen::kHeight);
    picgen::FillShape(mask, c.shape);
    double sum = 0, most = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) sum += mask.at(x, y), most = std::max(most, mask.at(x, y));
    EXPECT_NEAR(sum, c.area, c.tolerance) << c.what;
    EXPECT_LE(most, 1.0) << c.what;
  }
}

TEST(Lettering, RefusesALetterItHasNoGlyphFor) {
  // Capital letters and space have glyphs; the digit 2 in TextShape and lowercase letters in
  // TextWidth throw std::invalid_argument.
  EXPECT_NO_THROW(picgen::TextShape("KORVEL FLIGHTSIM", 0, 0, 50, 10));
  EXPECT_THROW(picgen::TextShape("KORVEL 2", 0, 0, 50, 10), std::invalid_argument);
  EXPECT_THROW(picgen::TextWidth("Korvel", 10), std::invalid_argument);
}

}  // namespace
