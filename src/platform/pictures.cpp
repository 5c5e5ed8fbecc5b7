#include "platform/pictures.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/state.h"

namespace kit {

namespace {

constexpr int kHeaderSize = 128;
constexpr int kPaletteBlock = 769;  // the marker byte and 768 palette bytes

struct Header {
  std::uint8_t bytes[kHeaderSize] = {};
  int width = 0, height = 0, bitsPerPixel = 0, bytesPerLine = 0;
};

int Word(const std::uint8_t* b, int at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8));
}

// Checks the header's first n bytes. Checks run on the bytes that are there,
// in the order manufacturer, version, encoding; a file that ends inside the
// header, or whose picture has no size, is a general error.
int CheckHeader(Header& h, std::size_t n) {
  if (n >= 1 && h.bytes[0] != 10) return kPcxNotVersion3;
  if (n >= 2 && h.bytes[1] != 5) return kPcxNotVersion3;
  if (n >= 3 && h.bytes[2] != 1) return kPcxNotRle;
  if (n < kHeaderSize) return kPcxGeneralError;
  h.bitsPerPixel = h.bytes[3];
  h.width = Word(h.bytes, 8) - Word(h.bytes, 4) + 1;
  h.height = Word(h.bytes, 10) - Word(h.bytes, 6) + 1;
  h.bytesPerLine = h.bytes[66] | h.bytes[67] << 8;
  if (h.width < 1 || h.height < 1 || h.width > 0x7FFF || h.height > 0x7FFF) return kPcxGeneralError;
  return kPcxDone;
}

// The image data, read in large blocks so that the picture is never held
// whole, decoded one scan line at a time.
class ImageData {
 public:
  explicit ImageData(File& f) : f_(f) {}

  // Copies the next bytes of the file; returns how many there were.
  std::size_t Take(std::uint8_t* out, std::size_t n) {
    std::size_t i = 0;
    while (i < n && Next(out[i])) ++i;
    return i;
  }

  // Decodes one scan line of `n` bytes into `line`, writing nothing outside
  // it. Returns how many bytes it decoded: fewer than `n` only when the file
  // ended.
  std::size_t DecodeLine(std::uint8_t* line, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
      // While a whole token is in the block and the longest run fits the
      // line, no other bounds are needed. The block pointer lives in a local:
      // stores into the line could otherwise alias it and force a reload.
      const std::uint8_t* p = p_;
      const std::uint8_t* const last = end_ - 1;
      while (i + 64 <= n && p < last) {
        const std::uint8_t b = *p++;
        if (b < 192) {
          line[i++] = b;
          continue;
        }
        // Eight bytes a store; what spills past the run is overwritten by
        // what follows.
        const std::size_t run = b & 63;
        const std::uint64_t v8 = *p++ * 0x0101010101010101ull;
        std::memcpy(line + i, &v8, 8);
        if (run > 8) [[unlikely]]
          for (std::size_t k = 8; k < run; k += 8) std::memcpy(line + i + k, &v8, 8);
        i += run;
      }
      p_ = p;
      if (i == n) break;
      std::uint8_t b, v;
      if (!Next(b)) return i;
      if (b < 192) {
        line[i++] = b;
      } else {
        if (!Next(v)) return i;
        // A run is cut at the end of the line; the rest of its count is dropped.
        const std::size_t run = std::min<std::size_t>(b & 63, n - i);
        std::memset(line + i, v, run);
        i += run;
      }
    }
    return n;
  }

 private:
  bool Next(std::uint8_t& b) {
    if (p_ == end_) {
      end_ = block_ + f_.ReadOnce(block_);
      p_ = block_;
      if (p_ == end_) return false;
    }
    b = *p_++;
    return true;
  }

  File& f_;
  std::uint8_t block_[65536];
  const std::uint8_t* p_ = block_;
  const std::uint8_t* end_ = block_;
};

void DrawLineOfPicture(int mode, int x, int y, const std::uint8_t* px, int width) {
  if (mode == 0 || y < g.view.y1 || y > g.view.y2 || y >= g.screenH) return;
  const int from = std::max({x, g.view.x1, 0});
  const int to = std::min({x + width - 1, g.view.x2, g.screenW - 1});
  if (from > to) return;
  if (mode == 1) {
    std::memcpy(&g.screen[static_cast<std::size_t>(y) * kScreenWidth + from], px + (from - x),
                static_cast<std::size_t>(to - from + 1));
  } else {
    for (int c = from; c <= to; ++c) Plot(c, y, px[c - x], mode);
  }
}

int ReadPcxInfoChecked(const std::string& file, std::int16_t& width, std::int16_t& height,
                       std::int16_t& colours, Palette& palette) {
  File f;
  if (f.OpenForInput(file) != 0) return kPcxCannotOpen;
  Header h;
  if (const int s = CheckHeader(h, f.ReadSome(h.bytes)); s != kPcxDone) return s;
  // More than 8 bits a pixel cannot be described by a 256-entry palette.
  if (h.bitsPerPixel > 8) return kPcxGeneralError;
  width = static_cast<std::int16_t>(h.width);
  height = static_cast<std::int16_t>(h.height);
  colours = static_cast<std::int16_t>(1 << h.bitsPerPixel);
  const std::int64_t length = f.Length();
  if (length < kHeaderSize + kPaletteBlock || !f.Seek(length - kPaletteBlock)) return kPcxGeneralError;
  std::uint8_t block[kPaletteBlock];
  if (f.ReadSome(block) != sizeof block || block[0] != 12) return kPcxGeneralError;
  std::memcpy(palette.data(), block + 1, palette.size());
  return kPcxDone;
}

}  // namespace

int ReadPcxInfo(const std::string& file, std::int16_t& width, std::int16_t& height, std::int16_t& colours,
                Palette& palette) {
  const int status = ReadPcxInfoChecked(file, width, height, colours, palette);
  H().Note({KitNote::PcxInfo, file, status});
  return status;
}

int ShowPcx(int mode, int x, int y, const std::string& file) {
  File f;
  if (f.OpenForInput(file) != 0) return kPcxCannotOpen;
  auto src = std::make_unique<ImageData>(f);
  Header h;
  if (const int s = CheckHeader(h, src->Take(h.bytes, kHeaderSize)); s != kPcxDone) return s;
  // A line must hold the picture's width, and an empty line would never end.
  if (h.bytesPerLine == 0 || h.bytesPerLine < h.width) return kPcxGeneralError;
  const auto bytesPerLine = static_cast<std::size_t>(h.bytesPerLine);
  // Lines that are wholly visible and have no padding decode straight into
  // the screen; the others go through a line of their own.
  const bool straight = mode == 1 && h.bytesPerLine == h.width && x >= std::max(g.view.x1, 0) &&
                        x + h.width - 1 <= std::min(g.view.x2, g.screenW - 1);
  std::vector<std::uint8_t> line(bytesPerLine);
  int status = kPcxDone;
  for (int n = 0; n < h.height; ++n) {
    const int row = y + n;
    std::size_t got;
    if (straight && row >= std::max(g.view.y1, 0) && row <= std::min(g.view.y2, g.screenH - 1)) {
      got = src->DecodeLine(&g.screen[static_cast<std::size_t>(row) * kScreenWidth + x], bytesPerLine);
    } else {
      got = src->DecodeLine(line.data(), bytesPerLine);
      DrawLineOfPicture(mode, x, row, line.data(), static_cast<int>(std::min<std::size_t>(got, h.width)));
    }
    if (got < bytesPerLine) {
      // The file ends inside the image: what was decoded stays drawn.
      status = kPcxGeneralError;
      break;
    }
  }
  Touch();
  return status;
}

int GetPalette(Palette& palette, int first, int last) {
  if (first < 0 || first > last || last > 255) return 0;
  std::copy(g.dac.begin() + 3 * first, g.dac.begin() + 3 * last + 3, palette.begin() + 3 * first);
  return 1;
}

void FadePalette(const Palette& palette, int first, int last, int speed) {
  H().Note({KitNote::Fade, {}, speed});
  if (speed == 0 || speed > 128 || speed < -128 || first < 0 || first > last || last > 255) return;

  // One step: every component scaled by level/256 (level 256 is the palette
  // itself), written in two halves, each just after a vertical retrace.
  const int half = first + (last - first + 1) / 2;
  auto step = [&](int level) {
    auto write = [&](int from, int to) {
      for (int i = 3 * from; i < 3 * to + 3; ++i)
        g.dac[i] = static_cast<std::uint8_t>((palette[i] * level / 256) & 63);
      Touch();
    };
    WaitRetrace();
    write(first, half - 1);
    WaitRetrace();
    write(half, last);
  };

  if (speed > 0) {
    for (int level = speed; level < 256; level += speed) step(level);
    step(256);
  } else {
    for (int level = 256 + speed;; level += speed) {
      step(std::max(level, 0));
      if (level <= 0) break;
    }
  }
}

}  // namespace kit
