#include "platform/pictures.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/machine.h"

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
PcxStatus CheckHeader(Header& h, std::size_t n) {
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

// What 64 bytes that begin with a token hold: bit j of `counts` is set when
// byte j is a count byte, bit j of `top3` when its three top bits are set
// (for a count byte, a run of 32 or more).
struct HighBytes {
  std::uint64_t counts, top3;
};

// A byte with both top bits set (`top2`) is a count byte unless it is the
// value of the count byte before it: along a stretch of such bytes, counts
// and values alternate from the stretch's first byte, which is always a count.
inline HighBytes CountBytes(std::uint64_t top2, std::uint64_t top3) {
  constexpr std::uint64_t even = 0x5555555555555555;
  const std::uint64_t firsts = top2 & ~(top2 << 1);
  // Adding a stretch's first bit clears the stretch: what is cleared are the
  // stretches that begin at an even place.
  const std::uint64_t fromEven = top2 & ~(top2 + (firsts & even));
  return {(fromEven & even) | (top2 & ~fromEven & ~even), top3};
}

HighBytes HighBytes64(const std::uint8_t* p) {
  std::uint64_t top2 = 0, top3 = 0;
#if defined(__SSE2__)
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i two = _mm_and_si128(x, _mm_slli_epi16(x, 1));
    top2 |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(two))) << (16 * k);
    top3 |= static_cast<std::uint64_t>(
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(two, _mm_slli_epi16(x, 2)))))
            << (16 * k);
  }
#else
  for (int k = 0; k < 64; ++k) {
    top2 |= static_cast<std::uint64_t>(p[k] >= 192) << k;
    top3 |= static_cast<std::uint64_t>(p[k] >= 224) << k;
  }
#endif
  return CountBytes(top2, top3);
}

// Whether a token among the 64 has more than 32 literal pixels before its
// count byte, or a run of 32 or more.
inline bool LongTokens(HighBytes h) {
  if (h.counts == 0) return false;
  if ((h.counts & h.top3) != 0) return true;
  // The literal places before the last count byte...
  std::uint64_t m = ~(h.counts | h.counts << 1) & ((std::uint64_t{1} << (63 - std::countl_zero(h.counts))) - 1);
  // ...of which bit j stays set when the 33 places from j on are all literal.
  m &= m >> 1;
  m &= m >> 2;
  m &= m >> 4;
  m &= m >> 8;
  m &= m >> 16;
  m &= m >> 1;
  return m != 0;
}

// What a vector register holds: 16 bytes or 32. They are moved with memcpy,
// which the compiler turns into one unaligned load or store each.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));

template <class V, std::size_t kBlock>
[[gnu::always_inline]] inline void CopyBlock(std::uint8_t* to, const std::uint8_t* from) {
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kBlock; k += sizeof(V)) {
    V v;
    std::memcpy(&v, from + k, sizeof v);
    std::memcpy(to + k, &v, sizeof v);
  }
}

template <class V, std::size_t kBlock>
[[gnu::always_inline]] inline void FillBlock(std::uint8_t* to, std::uint8_t value) {
  const V v = V{} + value;
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kBlock; k += sizeof(V)) std::memcpy(to + k, &v, sizeof v);
}

// Decodes the tokens among 64 bytes at p, storing each as blocks of kBlock
// bytes in registers of V, and the literal pixels after the last; see
// DecodeWindow.
template <class V, std::size_t kBlock>
[[gnu::always_inline]] inline std::size_t DecodeTokens(const std::uint8_t* p, std::uint64_t counts, std::uint8_t* line,
                                                       std::size_t& i) {
  // Byte j of the 64, when a literal pixel, goes to to[j].
  std::uint8_t* to = line + i;
  std::size_t at = 0;
  while (counts != 0) {
    const std::size_t c = static_cast<unsigned>(std::countr_zero(counts));
    const std::size_t run = p[c] & 63u;
    CopyBlock<V, kBlock>(to + at, p + at);
    FillBlock<V, kBlock>(to + c, p[c + 1]);
    to += static_cast<std::ptrdiff_t>(run) - 2;
    at = c + 2;
    counts &= counts - 1;
  }
  if (at < 64) {
    CopyBlock<V, 64>(to + at, p + at);
    at = 64;
  }
  i = static_cast<std::size_t>(to + at - line);
  return at;
}

template <class V>
[[gnu::always_inline]] inline std::size_t DecodeTokens(const std::uint8_t* p, HighBytes h, std::uint8_t* line,
                                                       std::size_t& i) {
  // Blocks of 32 bytes hold almost every token.
  return LongTokens(h) ? DecodeTokens<V, 64>(p, h.counts, line, i) : DecodeTokens<V, 32>(p, h.counts, line, i);
}

// Decodes every token among the 64 bytes at p, which begin with a token,
// and the literal pixels after the last, into `line` from `i`, wherever the
// line ends; moves `i` past them. Returns how many bytes of the file they
// took: 64, or 65 when the last byte is a count whose value follows. Reads
// 128 bytes at p. Stores blocks of bytes that may spill 64 bytes beyond the
// new `i`; never before `line + i`, but it points up to 64 bytes before it.
using DecodeWindowFn = std::size_t (*)(const std::uint8_t* p, std::uint8_t* line, std::size_t& i);

std::size_t DecodeWindow(const std::uint8_t* p, std::uint8_t* line, std::size_t& i) {
  return DecodeTokens<Bytes16>(p, HighBytes64(p), line, i);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] inline std::uint64_t Top32Avx2(__m256i x, int bits) {
  __m256i m = _mm256_and_si256(x, _mm256_slli_epi16(x, 1));
  if (bits == 3) m = _mm256_and_si256(m, _mm256_slli_epi16(x, 2));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(m));
}

// DecodeWindow with 32-byte registers, for the processors that have them.
[[gnu::target("avx2,bmi")]] std::size_t DecodeWindowAvx2(const std::uint8_t* p, std::uint8_t* line, std::size_t& i) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const HighBytes h = CountBytes(Top32Avx2(a, 2) | Top32Avx2(b, 2) << 32, Top32Avx2(a, 3) | Top32Avx2(b, 3) << 32);
  return DecodeTokens<Bytes32>(p, h, line, i);
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}
#else
bool HasAvx2() { return false; }
constexpr DecodeWindowFn DecodeWindowAvx2 = DecodeWindow;
#endif

const bool hasAvx2 = HasAvx2();
DecodeWindowFn decodeWindow = hasAvx2 ? DecodeWindowAvx2 : DecodeWindow;

// The image data, read in large blocks so that the picture is never held
// whole, decoded one scan line at a time.
class ImageData {
 public:
  explicit ImageData(File& f) : f_(f) {}

  // Room a line needs beyond its `n` bytes: the decoder stores blocks of up
  // to 64 bytes that spill past what it has decoded, and may decode a whole
  // window of 64 bytes of the file past the line's end (at most 32 runs of
  // 63 pixels) before it finds that it went too far.
  static constexpr std::size_t kSpill = 32 * 63 + 64 + 64;
  // Room a line needs before it: while a window is decoded, the place its
  // first byte would go moves back by 2 for each run of 0.
  static constexpr std::size_t kRoomBefore = 64;

  // Lines with less room left than this are decoded with checks at once.
  static constexpr std::size_t kUnchecked = 64;

  // Decodes one scan line of `n` bytes into `line`, which has kRoomBefore
  // bytes of room before it and kSpill beyond its `n` bytes. Returns how
  // many bytes it decoded: fewer than `n` only when the file ended.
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
        // Most windows end inside the line: they are decoded without looking
        // for the line's end, and kept when it was not passed.
        if (n - i >= kUnchecked) {
          std::size_t to = i;
          const std::size_t used = decodeWindow(p, line, to);
          if (to <= n) {
            i = to;
            p += used;
            continue;
          }
        }
        std::uint64_t counts = HighBytes64(p).counts;
        std::size_t at = 0;  // where the next token starts, within the 64
        for (;;) {
          const auto c = static_cast<std::size_t>(std::countr_zero(counts));  // 64 when there is none
          const std::size_t literals = c - at;
          const std::size_t run = p[c] & 63;
          const std::size_t next = i + literals + run;
          // The usual token: fewer than 32 literal pixels and a run of fewer
          // than 32, wholly inside the line and the 64, each stored as one
          // block of 32 bytes. What spills is overwritten by what follows or
          // lands beyond the line. The tests are folded into one word, so
          // that there is one branch, seldom mispredicted.
          const std::uint64_t unusual = ((literals | run) >> 5) | ((c + 1) >> 6) |
                                        ((n - next) >> (sizeof(std::size_t) * 8 - 1));
          if (unusual == 0) {
            std::memcpy(line + i, p + at, 32);
            std::memset(line + i + literals, p[c + 1], 32);
            i = next;
            at = c + 2;
            counts &= counts - 1;
            continue;
          }
          // Otherwise exactly: the literals as far as the line goes...
          const std::size_t take = std::min(literals, n - i);
          std::memcpy(line + i, p + at, take);
          i += take;
          at += take;
          // ...and a run only when its value is among the 64; a count byte
          // at the last place starts the next round.
          if (i == n || c >= 63) break;
          // A run is cut at the end of the line; the rest of its count is dropped.
          const std::size_t cut = std::min(run, n - i);
          std::memset(line + i, p[c + 1], cut);
          i += cut;
          at = c + 2;
          counts &= counts - 1;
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

void DrawLineOfPicture(PixelMode mode, int x, int y, const std::uint8_t* px, int width) {
  if (mode == kPixelNone || y < machine.view.y1 || y > machine.view.y2 || y >= machine.screenH) return;
  const int from = std::max({x, machine.view.x1, 0});
  const int to = std::min({x + width - 1, machine.view.x2, machine.screenW - 1});
  if (from > to) return;
  if (mode == kPixelSet) {
    std::memcpy(&machine.screen[static_cast<std::size_t>(y) * kScreenWidth + from], px + (from - x),
                static_cast<std::size_t>(to - from + 1));
  } else {
    for (int c = from; c <= to; ++c) Plot(c, y, px[c - x], mode);
  }
}

PcxStatus ReadPcxInfoChecked(const std::string& file, std::int16_t& width, std::int16_t& height, std::int16_t& colours,
                             Palette& palette) {
  File f;
  if (f.OpenForInput(file) != 0) return kPcxCannotOpen;
  Header h;
  if (const PcxStatus s = CheckHeader(h, f.ReadSome(h.bytes)); s != kPcxDone) return s;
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

PcxStatus ReadPcxInfo(const std::string& file, std::int16_t& width, std::int16_t& height, std::int16_t& colours,
                      Palette& palette) {
  const PcxStatus status = ReadPcxInfoChecked(file, width, height, colours, palette);
  AttachedHost().Note({KitNote::PcxInfo, file, status});
  return status;
}

PcxStatus ShowPcx(PixelMode mode, int x, int y, const std::string& file) {
  File f;
  if (f.OpenForInput(file) != 0) return kPcxCannotOpen;
  Header h;
  if (const PcxStatus s = CheckHeader(h, f.ReadSome(h.bytes)); s != kPcxDone) return s;
  auto src = std::make_unique<ImageData>(f);
  // A line must hold the picture's width, and an empty line would never end.
  if (h.bytesPerLine == 0 || h.bytesPerLine < h.width) return kPcxGeneralError;
  const auto bytesPerLine = static_cast<std::size_t>(h.bytesPerLine);
  std::vector<std::uint8_t> room(ImageData::kRoomBefore + bytesPerLine + ImageData::kSpill);
  std::uint8_t* const line = room.data() + ImageData::kRoomBefore;
  PcxStatus status = kPcxDone;
  for (int n = 0; n < h.height; ++n) {
    const std::size_t got = src->DecodeLine(line, bytesPerLine);
    DrawLineOfPicture(mode, x, y + n, line, static_cast<int>(std::min<std::size_t>(got, h.width)));
    if (got < bytesPerLine) {
      // The file ends inside the image: what was decoded stays drawn.
      status = kPcxGeneralError;
      break;
    }
  }
  Touch();
  return status;
}

// For the tests, fuzzers and benchmarks only: tests/support/wide_decoding.h.
bool UseWideDecoding(bool on) {
  const bool was = decodeWindow != DecodeWindow;
  decodeWindow = on && hasAvx2 ? DecodeWindowAvx2 : DecodeWindow;
  return was;
}

int GetPalette(Palette& palette, int first, int last) {
  if (first < 0 || first > last || last > 255) return 0;
  std::copy(machine.dac.begin() + 3 * first, machine.dac.begin() + 3 * last + 3, palette.begin() + 3 * first);
  return 1;
}

void FadePalette(const Palette& palette, int first, int last, int speed) {
  AttachedHost().Note({KitNote::Fade, {}, speed});
  if (speed == 0 || speed > 128 || speed < -128 || first < 0 || first > last || last > 255) return;

  // One step: every component scaled by level/256 (level 256 is the palette
  // itself), written in two halves, each just after a vertical retrace.
  const int half = first + (last - first + 1) / 2;
  auto step = [&](int level) {
    auto write = [&](int from, int to) {
      for (int i = 3 * from; i < 3 * to + 3; ++i)
        machine.dac[i] = static_cast<std::uint8_t>((palette[i] * level / 256) & 63);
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
