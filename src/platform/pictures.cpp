#include "platform/pictures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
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

// Bit j is set when byte j of the 64 at p is a count byte (both top bits set).
std::uint64_t CountBytes64(const std::uint8_t* p) {
  std::uint64_t m = 0;
#if defined(__SSE2__)
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(x, _mm_slli_epi16(x, 1))));
    m |= static_cast<std::uint64_t>(bits) << (16 * k);
  }
#else
  for (int k = 0; k < 64; ++k) m |= static_cast<std::uint64_t>(p[k] >= 192) << k;
#endif
  return m;
}

// Copies 32 bytes.
inline void Store32(std::uint8_t* to, const std::uint8_t* from) {
#if defined(__SSE2__)
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), a);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), b);
#else
  std::memcpy(to, from, 32);
#endif
}

// Stores 32 bytes of one value.
inline void Fill32(std::uint8_t* to, std::uint8_t v) {
#if defined(__SSE2__)
  const __m128i x = _mm_set1_epi64x(static_cast<long long>(v * 0x0101010101010101ull));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), x);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), x);
#else
  std::memset(to, v, 32);
#endif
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

  // Room a line needs beyond its `n` bytes: the decoder stores blocks of
  // 32 bytes and lets them spill past what it has decoded.
  static constexpr std::size_t kSpill = 64;

  // Decodes one scan line of `n` bytes into `line`, which has kSpill bytes
  // of room beyond them. Returns how many bytes it decoded: fewer than `n`
  // only when the file ended.
  std::size_t DecodeLine(std::uint8_t* line, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
      // Locals, not members: stores into the line could otherwise alias
      // them and force a reload on every byte.
      const std::uint8_t* p = p_;
      const std::uint8_t* const end = end_;
      // 64 bytes of the file at a time while they and what is read beyond
      // them are in the block: the count bytes among them are found at once.
      while (i < n && end - p >= 128) {
        std::uint64_t counts = CountBytes64(p);
        unsigned at = 0;  // where the next token starts, within the 64
        for (;;) {
          const auto c = static_cast<unsigned>(std::countr_zero(counts));  // 64 when there is none
          const std::size_t literals = c - at;
          const std::size_t run = p[c] & 63;
          // The usual token: a few literal pixels and a short run, wholly
          // inside the line, each stored as one block of 32 bytes. What
          // spills is overwritten by what follows or lands beyond the line.
          // One branch for the four tests, so that it is seldom mispredicted.
          if ((c < 63) & (literals <= 32) & (run <= 32) & (i + literals + run <= n)) {
            Store32(line + i, p + at);
            i += literals;
            Fill32(line + i, p[c + 1]);
            i += run;
            at = c + 2;
            // The value byte may look like a count byte; it is not one.
            counts &= ~(3ull << c);
            continue;
          }
          // Otherwise exactly: the literals as far as the line goes...
          const std::size_t take = std::min(literals, n - i);
          std::memcpy(line + i, p + at, take);
          i += take;
          at += static_cast<unsigned>(take);
          // ...and a run only when its value is among the 64; a count byte
          // at the last place starts the next round.
          if (i == n || c >= 63) break;
          // A run is cut at the end of the line; the rest of its count is dropped.
          const std::size_t cut = std::min(run, n - i);
          std::memset(line + i, p[c + 1], cut);
          i += cut;
          at = c + 2;
          counts &= ~(3ull << c);
          if (i == n) break;
        }
        p += at;
      }
      p_ = p;
      if (i == n) break;
      // Near the end of the block: one token, exactly.
      std::uint8_t b, v;
      if (!Next(b)) return i;
      if (b < 192) {
        line[i++] = b;
      } else {
        if (!Next(v)) return i;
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
  std::vector<std::uint8_t> line(bytesPerLine + ImageData::kSpill);
  int status = kPcxDone;
  for (int n = 0; n < h.height; ++n) {
    const std::size_t got = src->DecodeLine(line.data(), bytesPerLine);
    DrawLineOfPicture(mode, x, y + n, line.data(), static_cast<int>(std::min<std::size_t>(got, h.width)));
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
