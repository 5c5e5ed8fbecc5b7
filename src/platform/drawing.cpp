/*
 * Draws text, lines, boxes, circles and polygons pixel by pixel through Plot in a PixelMode, and
 * saves or restores screen blocks. Span, Column and the fill loops clip to machine.view. A saved
 * block holds two little-endian 16-bit words, width - 1 and height - 1, then one byte per pixel
 * row by row. For example, the area from 400,110 to 545,310 takes 4 + 146 * 201 = 29350 bytes.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/machine.h"

namespace kit {

namespace {

// A horizontal run, clipped before the loop so that far-off coordinates cost nothing.
void Span(PixelMode mode, int colour, int xa, int xb, int y) {
  // Example: xa = -1000000 and xb = 5 with view.x1 = 0 plot only x 0 to 5. An empty clipped range
  // plots nothing.
  if (y < machine.view.y1 || y > machine.view.y2) return;
  const int from = std::max(std::min(xa, xb), machine.view.x1);
  const int to = std::min(std::max(xa, xb), machine.view.x2);
  for (int x = from; x <= to; ++x) Plot(x, y, colour, mode);
}

void Column(PixelMode mode, int colour, int x, int ya, int yb) {
  if (x < machine.view.x1 || x > machine.view.x2) return;
  const int from = std::max(std::min(ya, yb), machine.view.y1);
  const int to = std::min(std::max(ya, yb), machine.view.y2);
  for (int y = from; y <= to; ++y) Plot(x, y, colour, mode);
}

int Word(std::span<const std::byte> b, std::size_t at) {
  const auto lo = static_cast<unsigned>(b[at]);
  const auto hi = static_cast<unsigned>(b[at + 1]);
  // The value is signed, so bytes FF FF read back as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

void PutWord(std::span<std::byte> b, std::size_t at, int v) {
  b[at] = static_cast<std::byte>(v & 0xFF);
  b[at + 1] = static_cast<std::byte>((v >> 8) & 0xFF);
}

}  // namespace

int DrawText(PixelMode mode, int foreground, int background, std::string_view text, int x, int y) {
  if (text.empty()) return 0;
  if (mode == kPixelNone) return 1;
  // font[0] and font[1] are the cell's width and height. The glyphs follow at font[2], 16 bytes
  // each, indexed by the character's unsigned byte, with bit 7 as the leftmost pixel.
  const int w = machine.font[0];
  const int h = machine.font[1];
  // The count is cut until the text spans at most 1280 pixels; with 8-pixel cells that allows 160
  // characters.
  auto n = static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFF));
  while (n > 0 && n * w > 1280) --n;
  // Cells wider than 8 or taller than 16 get background beyond the glyph's
  // 8x16 bits; nothing outside a glyph is ever read.
  for (int k = 0; k < n; ++k) {
    const std::uint8_t* glyph = &machine.font[2 + 16 * static_cast<std::uint8_t>(text[k])];
    for (int r = 0; r < h; ++r) {
      const int row = r < 16 ? glyph[r] : 0;
      for (int j = 0; j < w; ++j) {
        const bool set = j < 8 && ((row >> (7 - j)) & 1);
        Plot(x + k * w + j, y + r, set ? foreground : background, mode);
      }
    }
  }
  Touch();
  return 1;
}

void DrawLine(PixelMode mode, int colour, int x1, int y1, int x2, int y2) {
  if (mode == kPixelNone) return;
  Touch();
  if (x1 == x2) return Column(mode, colour, x1, y1, y2);
  if (y1 == y2) return Span(mode, colour, x1, x2, y1);
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dx >= dy) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = y2 > y1 ? 1 : -1;
    // The line is walked in increasing order along its major axis and plots dx + 1 points.
    // Example: from (0,0) to (4,2), err before each plot is 0, -4, 0, -4, 0, which plots (0,0),
    // (1,1), (2,1), (3,2) and (4,2).
    int err = 2 * dy - dx;
    for (int i = 0, x = x1, y = y1; i <= dx; ++i) {
      Plot(x, y, colour, mode);
      ++x;
      if (err < 0) {
        err += 2 * dy;
      } else {
        err += 2 * (dy - dx);
        y += step;
      }
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = x2 > x1 ? 1 : -1;
    int err = 2 * dx - dy;
    for (int i = 0, x = x1, y = y1; i <= dy; ++i) {
      Plot(x, y, colour, mode);
      ++y;
      if (err < 0) {
        err += 2 * dx;
      } else {
        err += 2 * (dx - dy);
        x += step;
      }
    }
  }
}

void FillBox(PixelMode mode, int colour, int x1, int y1, int x2, int y2) {
  if (mode == kPixelNone) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A box only one pixel wide or tall is drawn as a line.
  if (x1 == x2 || y1 == y2) return DrawLine(mode, colour, x1, y1, x2, y2);
  for (int y = std::max(y1, machine.view.y1); y <= std::min(y2, machine.view.y2); ++y) Span(mode, colour, x1, x2, y);
  Touch();
}

void FillCircle(PixelMode mode, int colour, int cx, int cy, int radius) {
  if (mode == kPixelNone || radius < 0) return;
  // Lower half with the centre row, then the upper half.
  for (int lower = 1; lower >= 0; --lower) {
    // Each pass draws a row's span whenever y drops. The upper pass stops at y = 1, so the centre
    // row is drawn only once. Radius 2 gives rows of 3, 5, 5, 5 and 3 pixels, and radius 0 gives a
    // single pixel.
    long x = 0, y = radius, d = 2 - 2L * radius;
    const long last = lower ? 0 : 1;
    while (y >= last) {
      const auto row = [&] {
        const long ry = lower ? cy + y : cy - y;
        Span(mode, colour, static_cast<int>(cx - x), static_cast<int>(cx + x), static_cast<int>(ry));
      };
      if (d >= 0 && 2 * d - 2 * x - 1 > 0) {
        row();
        --y;
        d += 1 - 2 * y;
      } else if (d >= 0 || 2 * d + 2 * y - 1 > 0) {
        row();
        ++x;
        --y;
        d += 2 * x + 2 - 2 * y;
      } else {
        ++x;
        d += 2 * x + 1;
      }
    }
  }
  Touch();
}

void FillPolygon(int colour, int count, const Point* p) {
  if (count <= 0 || p == nullptr) return;
  if (count == 1) {
    Plot(p[0].x, p[0].y, colour, kPixelSet);
    Touch();
    return;
  }
  if (count == 2) return DrawLine(kPixelSet, colour, p[0].x, p[0].y, p[1].x, p[1].y);

  // The outline covers the top row, which the fill loop skips.
  DrawLine(kPixelSet, colour, p[0].x, p[0].y, p[count - 1].x, p[count - 1].y);
  for (int i = 0; i + 1 < count; ++i) DrawLine(kPixelSet, colour, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);

  int top = p[0].y, bottom = p[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, p[i].y);
    bottom = std::max<int>(bottom, p[i].y);
  }
  std::vector<long long> xs;
  for (int y = std::max(top + 1, machine.view.y1); y <= std::min(bottom, machine.view.y2); ++y) {
    xs.clear();
    for (int i = 0; i < count; ++i) {
      // Each edge runs from its first Point in list order; the closing edge from the last.
      const Point a = i + 1 < count ? p[i] : p[count - 1];
      const Point b = i + 1 < count ? p[i + 1] : p[0];
      // An edge counts for rows below its upper end down to and including its lower end. At a
      // vertex between a rising and a falling edge, only one of the two edges counts.
      if (a.y == b.y) continue;
      if (std::min(a.y, b.y) >= y || std::max(a.y, b.y) < y) continue;
      // The x position is computed in 16.16 fixed point. Example: for the triangle (0,0), (10,0),
      // (0,10) at y = 5, the edge from (10,0) has slope -65536 and gives x 5, and the closing edge
      // gives x 0, so pixels 0 to 5 are filled.
      const long long slope = (static_cast<long long>(b.x - a.x) * 65536) / (b.y - a.y);
      const long long at = static_cast<long long>(a.x) * 65536 + slope * (y - a.y);
      xs.push_back(at >> 16);  // rounded down
    }
    std::sort(xs.begin(), xs.end());
    // Crossings are filled in sorted pairs, and an unpaired last crossing is ignored.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      const long long from = std::max<long long>(xs[k], machine.view.x1);
      const long long to = std::min<long long>(xs[k + 1], machine.view.x2);
      for (long long x = from; x <= to; ++x) Plot(static_cast<int>(x), y, colour, kPixelSet);
    }
  }
  Touch();
}

int SaveBlock(int x1, int y1, int x2, int y2, std::span<std::byte> buffer) {
  const View& v = machine.view;
  // A rectangle is saved only if it lies wholly inside the view, has its corners in order and fits
  // the buffer. Otherwise a zero header is written when the buffer has room, and 0 is returned.
  const bool inside = v.x1 <= x1 && x1 <= x2 && x2 <= v.x2 && v.y1 <= y1 && y1 <= y2 && y2 <= v.y2;
  const long long w = static_cast<long long>(x2) - x1 + 1;
  const long long h = static_cast<long long>(y2) - y1 + 1;
  if (!inside || 4 + w * h > static_cast<long long>(buffer.size())) {
    if (buffer.size() >= 4) {
      PutWord(buffer, 0, 0);
      PutWord(buffer, 2, 0);
    }
    return 0;
  }
  PutWord(buffer, 0, static_cast<int>(w - 1));
  PutWord(buffer, 2, static_cast<int>(h - 1));
  std::size_t at = 4;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      buffer[at++] = static_cast<std::byte>(machine.screen[static_cast<std::size_t>(y) * kScreenWidth + x]);
  return 1;
}

int RestoreBlock(PixelMode mode, int x, int y, std::span<const std::byte> buffer) {
  if (buffer.size() < 4) return 1;
  const long long w = Word(buffer, 0) + 1LL;
  const long long h = Word(buffer, 2) + 1LL;
  // A header that promises more pixels than the buffer holds draws nothing.
  if (w <= 0 || h <= 0 || 4 + w * h > static_cast<long long>(buffer.size())) return 1;
  std::size_t at = 4;
  for (long long r = 0; r < h; ++r)
    for (long long c = 0; c < w; ++c)
      Plot(static_cast<int>(x + c), static_cast<int>(y + r), static_cast<int>(buffer[at++]), mode);
  Touch();
  return 1;
}

}  // namespace kit
