#include "hosts/sdl/input.h"

#include <algorithm>

namespace korvel {

using kit::FunctionKey;
using namespace kit::keys;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The final letter of a cursor-key sequence (CSI or SS3).
std::optional<PcKey> CursorKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return std::nullopt;
  }
}

// The number of a "CSI n ~" sequence, as VT220-style terminals send it.
std::optional<PcKey> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: return FunctionKey(11);
    case 24: return FunctionKey(12);
    default: return std::nullopt;
  }
}

// Bytes taken by the key at the start of s (0: the sequence is unfinished);
// `key` is left empty for bytes that make no key.
std::size_t DecodeOne(std::string_view s, std::optional<PcKey>& key) {
  key.reset();
  const auto c = static_cast<unsigned char>(s[0]);
  if (c != 0x1B) {
    if (c == '\r' || c == '\n') key = kEnter;
    else if (c == 0x7F || c == 0x08) key = kBackspace;
    else if (c == '\t') key = kTab;
    else if (c < 0x80) key = PcKey{c, 0};
    // Bytes of characters beyond ASCII: the PC's code page has no safe match.
    return 1;
  }
  if (s.size() == 1 || (s[1] != '[' && s[1] != 'O')) {
    key = kEsc;
    return 1;
  }
  if (s.size() == 2) return 0;
  if (s[1] == 'O') {
    key = CursorKey(s[2]);
    return 3;
  }
  std::size_t i = 2;
  if (s[i] == '[') {  // the Linux console's F1 to F5: CSI [ A .. E
    if (s.size() == 3) return 0;
    if (s[3] >= 'A' && s[3] <= 'E') key = FunctionKey(s[3] - 'A' + 1);
    return 4;
  }
  int number = 0;
  bool first = true;  // modifiers follow a ';' and are ignored
  while (i < s.size() && (IsDigit(s[i]) || s[i] == ';')) {
    if (s[i] == ';') first = false;
    else if (first) number = std::min(number * 10 + (s[i] - '0'), 1000);
    ++i;
  }
  if (i == s.size()) return 0;
  key = s[i] == '~' ? TildeKey(number) : CursorKey(s[i]);
  return i + 1;
}

}  // namespace

std::optional<PcKey> PcKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return kEnter;
    case SDLK_ESCAPE: return kEsc;
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_TAB: return kTab;
    case SDLK_UP: return kUp;
    case SDLK_DOWN: return kDown;
    case SDLK_LEFT: return kLeft;
    case SDLK_RIGHT: return kRight;
    case SDLK_HOME: return kHome;
    case SDLK_END: return kEnd;
    case SDLK_PAGEUP: return kPgUp;
    case SDLK_PAGEDOWN: return kPgDn;
    case SDLK_INSERT: return kIns;
    case SDLK_DELETE: return kDel;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return FunctionKey(key - SDLK_F1 + 1);
  return std::nullopt;
}

std::vector<PcKey> TerminalKeyDecoder::Decode(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<PcKey> keys;
  std::size_t used = 0;
  std::optional<PcKey> key;
  while (used < pending_.size()) {
    const std::size_t n = DecodeOne(std::string_view(pending_).substr(used), key);
    if (n == 0) break;
    if (key) keys.push_back(*key);
    used += n;
  }
  pending_.erase(0, used);
  return keys;
}

int DriverButtonBit(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace korvel
