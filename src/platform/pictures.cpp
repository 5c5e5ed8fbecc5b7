#include "platform/pictures.h"

#include <algorithm>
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

// Reads and checks the header. Checks run on the bytes that are there, in
// the order manufacturer, version, encoding; a file that ends inside the
// header, or whose picture has no size, is a general error.
int ReadHeader(File& f, Header& h) {
  const std::size_t n = f.ReadSome(h.bytes);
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

// The image data, read in blocks so that the picture is never held whole.
class ByteSource {
 public:
  explicit ByteSource(File& f) : f_(f) {}
  bool Next(std::uint8_t& b) {
    if (at_ == len_) {
      len_ = f_.ReadSome(block_);
      at_ = 0;
      if (len_ == 0) return false;
    }
    b = block_[at_++];
    return true;
  }

 private:
  File& f_;
  std::uint8_t block_[16384];
  std::size_t at_ = 0, len_ = 0;
};

// Decodes one scan line of exactly line.size() bytes; false at the end of the file.
bool DecodeLine(ByteSource& src, std::vector<std::uint8_t>& line) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::uint8_t b;
    if (!src.Next(b)) return false;
    if (b >= 192) {
      std::uint8_t v;
      if (!src.Next(v)) return false;
      // A run is cut at the end of the line; the rest of its count is dropped.
      const std::size_t run = std::min<std::size_t>(b & 63, line.size() - i);
      std::memset(line.data() + i, v, run);
      i += run;
    } else {
      line[i++] = b;
    }
  }
  return true;
}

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
  if (const int s = ReadHeader(f, h); s != kPcxDone) return s;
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
  Header h;
  if (const int s = ReadHeader(f, h); s != kPcxDone) return s;
  // A line must hold the picture's width, and an empty line would never end.
  if (h.bytesPerLine == 0 || h.bytesPerLine < h.width) return kPcxGeneralError;
  std::vector<std::uint8_t> line(static_cast<std::size_t>(h.bytesPerLine));
  ByteSource src(f);
  int status = kPcxDone;
  for (int n = 0; n < h.height; ++n) {
    if (!DecodeLine(src, line)) {
      // The file ends inside the image: the lines decoded so far stay drawn.
      status = kPcxGeneralError;
      break;
    }
    DrawLineOfPicture(mode, x, y + n, line.data(), h.width);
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
