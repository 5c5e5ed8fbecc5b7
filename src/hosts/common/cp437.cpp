#include "hosts/common/cp437.h"

#include <algorithm>

namespace hosts::common {

namespace {

// The code points of code page 437's upper half, 0x80 to 0xFF.
// clang-format off
constexpr char32_t kCp437Upper[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};
// clang-format on

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The UTF-8 character at the start of s: its bytes (0: cut off, more to
// come) and its code point, or nothing for bytes that make no character.
std::size_t DecodeUtf8(std::string_view s, std::optional<char32_t>& c) {
  c.reset();
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  char32_t value = 0, least = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 1;  // a stray continuation or a byte UTF-8 never uses
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (i == s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i]);
    if (!IsContinuation(b)) return i;  // broken off: what came so far is dropped
    value = value << 6 | (b & 0x3F);
  }
  if (value >= least && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) c = value;
  return n;
}

std::optional<std::uint8_t> Cp437For(char32_t c) {
  const auto* at = std::find(std::begin(kCp437Upper), std::end(kCp437Upper), c);
  if (at == std::end(kCp437Upper)) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (at - std::begin(kCp437Upper)));
}

char32_t Cp437Char(std::uint8_t code) { return kCp437Upper[code - 0x80]; }

std::vector<std::uint8_t> Cp437Text(std::string_view utf8) {
  std::vector<std::uint8_t> codes;
  while (!utf8.empty()) {
    std::optional<char32_t> c;
    const std::size_t n = std::max<std::size_t>(DecodeUtf8(utf8, c), 1);
    if (c && *c >= 0x20 && *c < 0x7F) codes.push_back(static_cast<std::uint8_t>(*c));
    else if (c && *c >= 0x80) {
      if (const auto code = Cp437For(*c)) codes.push_back(*code);
    }
    utf8.remove_prefix(std::min(n, utf8.size()));
  }
  return codes;
}

}  // namespace hosts::common
