// The PC's keystrokes for the keys that have names, as the BIOS buffers
// them: shared by the hosts, which take them from a script, a window or a
// terminal.
#pragma once

#include <cstdint>

namespace kit {

// A keystroke: ascii 0 marks an extended key.
struct PcKey {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
};

namespace keys {

inline constexpr PcKey kEnter{13, 0x1C}, kEsc{27, 0x01}, kBackspace{8, 0x0E}, kTab{9, 0x0F}, kSpace{32, 0x39};
inline constexpr PcKey kUp{0, 0x48}, kDown{0, 0x50}, kLeft{0, 0x4B}, kRight{0, 0x4D};
inline constexpr PcKey kHome{0, 0x47}, kEnd{0, 0x4F}, kPgUp{0, 0x49}, kPgDn{0, 0x51};
inline constexpr PcKey kIns{0, 0x52}, kDel{0, 0x53};

}  // namespace keys

// A function key by its number, 1 to 12: F11 and F12 came later and got
// codes apart from the first ten.
constexpr PcKey FunctionKey(int n) {
  if (n == 11) return {0, 0x85};
  if (n == 12) return {0, 0x86};
  return {0, static_cast<std::uint8_t>(0x3B + n - 1)};
}

}  // namespace kit
