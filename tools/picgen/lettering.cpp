#include "lettering.h"

#include <map>
#include <stdexcept>
#include <string>

namespace picgen {

namespace {

// Stems are 22 units, bars 20; outer corners round with radius 24, inner
// ones with 6.
constexpr double R = 24, r = 6;

struct Glyph {
  double width;
  Shape outlines;  // in units, y down from the cap line
};

Contour Poly(std::vector<Vec2> points) { return Contour{std::move(points), false}; }

const std::map<char, Glyph>& Glyphs() {
  // clang-format off
  static const std::map<char, Glyph> glyphs = {
      {'A', {84,
             {Rounded({{0, 100}, {0, 0, R}, {84, 0, R}, {84, 100}, {62, 100}, {62, 62}, {22, 62}, {22, 100}}),
              Rounded({{22, 22, r}, {62, 22, r}, {62, 42}, {22, 42}}, true)}}},
      {'E', {70,
             {Poly({{0, 0}, {70, 0}, {70, 20}, {22, 20}, {22, 40}, {62, 40}, {62, 60}, {22, 60}, {22, 80},
                    {70, 80}, {70, 100}, {0, 100}})}}},
      {'F', {68,
             {Poly({{0, 0}, {68, 0}, {68, 20}, {22, 20}, {22, 42}, {62, 42}, {62, 62}, {22, 62}, {22, 100},
                    {0, 100}})}}},
      {'G', {84,
             {Rounded({{0, 0, R}, {84, 0, R}, {84, 32}, {62, 32}, {62, 22}, {22, 22, r}, {22, 78, r}, {62, 78, r},
                       {62, 62}, {40, 62}, {40, 42}, {84, 42}, {84, 100, R}, {0, 100, R}})}}},
      {'H', {80,
             {Poly({{0, 0}, {22, 0}, {22, 40}, {58, 40}, {58, 0}, {80, 0}, {80, 100}, {58, 100}, {58, 60},
                    {22, 60}, {22, 100}, {0, 100}})}}},
      {'I', {22, {Poly({{0, 0}, {22, 0}, {22, 100}, {0, 100}})}}},
      // The arms are bands of equal slope; the lower one springs from the upper.
      {'K', {80,
             {Poly({{0, 0}, {22, 0}, {22, 100}, {0, 100}}),
              Poly({{53, 0}, {80, 0}, {36.8, 60}, {9.8, 60}}),
              Poly({{17, 50}, {44, 50}, {80, 100}, {53, 100}})}}},
      {'L', {66, {Poly({{0, 0}, {22, 0}, {22, 80}, {66, 80}, {66, 100}, {0, 100}})}}},
      {'M', {96,
             {Poly({{0, 100}, {0, 0}, {26, 0}, {48, 50}, {70, 0}, {96, 0}, {96, 100}, {74, 100}, {74, 40},
                    {56, 80}, {40, 80}, {22, 40}, {22, 100}})}}},
      {'N', {80,
             {Poly({{0, 100}, {0, 0}, {24, 0}, {58, 62}, {58, 0}, {80, 0}, {80, 100}, {56, 100}, {22, 38},
                    {22, 100}})}}},
      {'O', {84,
             {Rounded({{0, 0, R}, {84, 0, R}, {84, 100, R}, {0, 100, R}}),
              Rounded({{22, 22, r}, {62, 22, r}, {62, 78, r}, {22, 78, r}}, true)}}},
      {'P', {80,
             {Rounded({{0, 0}, {80, 0, R}, {80, 64, R}, {22, 64}, {22, 100}, {0, 100}}),
              Rounded({{22, 20}, {58, 20, r}, {58, 44, r}, {22, 44}}, true)}}},
      {'R', {80,
             {Rounded({{0, 0}, {80, 0, R}, {80, 62, R}, {22, 62}, {22, 100}, {0, 100}}),
              Rounded({{22, 20}, {58, 20, r}, {58, 42, r}, {22, 42}}, true),
              Poly({{40, 50}, {64, 50}, {80, 100}, {56, 100}})}}},
      {'S', {80,
             {Rounded({{0, 0, R}, {80, 0}, {80, 20}, {22, 20, r}, {22, 40, r}, {80, 40, R}, {80, 100, R}, {0, 100},
                       {0, 80}, {58, 80, r}, {58, 60, r}, {0, 60, R}})}}},
      {'T', {76, {Poly({{0, 0}, {76, 0}, {76, 20}, {49, 20}, {49, 100}, {27, 100}, {27, 20}, {0, 20}})}}},
      {'U', {80, {Rounded({{0, 0}, {22, 0}, {22, 78, r}, {58, 78, r}, {58, 0}, {80, 0}, {80, 100, R}, {0, 100, R}})}}},
      // Inner edges run parallel to the outer ones and meet where they cross.
      {'V', {84, {Poly({{0, 0}, {25, 0}, {42, 56.7}, {59, 0}, {84, 0}, {54, 100}, {30, 100}})}}},
  };
  // clang-format on
  return glyphs;
}

// A letter without a glyph would leave a silent gap in a title.
const Glyph* GlyphOf(char c) {
  if (c == ' ') return nullptr;
  const auto it = Glyphs().find(c);
  if (it == Glyphs().end()) throw std::invalid_argument(std::string("no glyph for '") + c + "'");
  return &it->second;
}

double AdvanceOf(char c) {
  const Glyph* g = GlyphOf(c);
  return g ? g->width : 40;
}

}  // namespace

double TextWidth(std::string_view text, double gap) {
  double w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) w += AdvanceOf(text[i]) + (i + 1 < text.size() ? gap : 0);
  return w;
}

Shape TextShape(std::string_view text, double x, double y, double height, double gap, double slant) {
  const double scale = height / kCapHeight;
  Shape out;
  double pen = 0;
  for (char c : text) {
    if (const Glyph* g = GlyphOf(c)) {
      const Placement place{scale, x + pen * scale, y, slant};
      for (const Contour& contour : g->outlines) {
        Contour placed{{}, contour.hole};
        for (const Vec2& p : contour.points) placed.points.push_back(place.Apply(p, kCapHeight));
        out.push_back(std::move(placed));
      }
    }
    pen += AdvanceOf(c) + gap;
  }
  return out;
}

Shape CentredText(std::string_view text, double cx, double y, double height, double gap, double slant) {
  const double w = TextWidth(text, gap) * height / kCapHeight;
  // A slanted text leans right by half its slant over its height; centre what is seen.
  return TextShape(text, cx - w / 2 - slant * height / 2, y, height, gap, slant);
}

}  // namespace picgen

namespace picgen {

Mask DrawRaised(Canvas& canvas, const Shape& shape, const RaisedStyle& style) {
  Mask mask(canvas.width(), canvas.height());
  FillShape(mask, shape);
  const Mask rim = style.outlineWidth > 0 ? Grow(mask, style.outlineWidth) : mask;
  if (style.shadow > 0) Darken(canvas, Blur(Shifted(rim, style.shadowDx, style.shadowDy), 2), style.shadow);
  if (style.outlineWidth > 0) Paint(canvas, rim, style.outline);
  // The bevel follows the slope of a softened copy of the shape: rims
  // facing the upper left catch light, the others fall into shade.
  const Mask soft = Blur(mask, 1);
  Paint(canvas, mask, [&](int x, int y) {
    const double slope = soft.Clamped(x - 1, y - 1) - soft.Clamped(x + 1, y + 1);
    const Rgb c = style.fill(x, y);
    if (slope < 0) return Mix(c, Rgb{1, 1, 1}, std::min(1.0, -slope * style.bevel * 1.5));
    return c * (1 - std::min(1.0, slope * style.bevel));
  });
  return mask;
}

}  // namespace picgen
