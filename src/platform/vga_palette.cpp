#include "platform/vga_palette.h"

namespace kit {

namespace {

// Sixteen EGA colours, sixteen greys, then nine rings of 24 hues (three
// intensities, each at three saturations), then eight black entries.
// clang-format off
constexpr std::uint8_t kEga[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
// clang-format on
constexpr std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

struct Ring {
  std::uint8_t lo, m1, m2, m3, hi;
};
// clang-format off
constexpr Ring kRings[9] = {{0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                            {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                            {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
// clang-format on

}  // namespace

std::array<std::uint8_t, 768> DefaultVgaPalette() {
  std::array<std::uint8_t, 768> p{};
  int k = 0;
  auto put = [&](int r, int g, int b) {
    p[3 * k] = static_cast<std::uint8_t>(r);
    p[3 * k + 1] = static_cast<std::uint8_t>(g);
    p[3 * k + 2] = static_cast<std::uint8_t>(b);
    ++k;
  };
  for (const auto& c : kEga) put(c[0], c[1], c[2]);
  for (std::uint8_t v : kGreys) put(v, v, v);
  for (const Ring& r : kRings) {
    const std::uint8_t up[4] = {r.lo, r.m1, r.m2, r.m3};
    const std::uint8_t down[4] = {r.hi, r.m3, r.m2, r.m1};
    // Blue to magenta to red to yellow to green to cyan, back towards blue.
    for (std::uint8_t v : up) put(v, r.lo, r.hi);
    for (std::uint8_t v : down) put(r.hi, r.lo, v);
    for (std::uint8_t v : up) put(r.hi, v, r.lo);
    for (std::uint8_t v : down) put(v, r.hi, r.lo);
    for (std::uint8_t v : up) put(r.lo, r.hi, v);
    for (std::uint8_t v : down) put(r.lo, v, r.hi);
  }
  return p;  // the last eight stay black
}

}  // namespace kit
