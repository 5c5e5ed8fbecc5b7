#include "hosts/terminal/key_decoder.h"

#include <algorithm>

#include "hosts/common/cp437.h"

namespace hosts::terminal {

using kit::FunctionKey;
using kit::PcKey;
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
    // clang-format off
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    // clang-format on
    case 23: return FunctionKey(11);
    case 24: return FunctionKey(12);
    default: return std::nullopt;
  }
}

// Longer than any key's: a sequence that goes on is no key, and is not kept.
constexpr std::size_t kLongestSequence = 32;

bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// Bytes taken by the key at the start of s (0: unfinished, more to come);
// `key` is left empty for bytes that make no key.
std::size_t DecodeOne(std::string_view s, std::optional<PcKey>& key) {
  key.reset();
  const auto c = static_cast<unsigned char>(s[0]);
  if (c >= 0x80) {
    std::optional<char32_t> ch;
    const std::size_t n = common::DecodeUtf8(s, ch);
    if (ch) {
      if (const auto code = common::Cp437For(*ch)) key = PcKey{*code, 0};
    }
    return n;
  }
  if (c != 0x1B) {
    if (c == '\r' || c == '\n') key = kEnter;
    else if (c == 0x7F || c == 0x08) key = kBackspace;
    else if (c == '\t') key = kTab;
    else key = PcKey{c, 0};
    return 1;
  }
  if (s.size() == 1) return 0;  // Esc alone, or a sequence still arriving
  if (s[1] == 'O') {
    if (s.size() == 2) return 0;
    if (!IsFinal(s[2])) return 2;  // broken off
    key = CursorKey(s[2]);
    return 3;
  }
  if (s[1] != '[') {
    // Alt with a typed character: the PC's Alt keys are none of the program's.
    if (s[1] >= 0x20 && s[1] < 0x7F) return 2;
    key = kEsc;
    return 1;
  }
  if (s.size() == 2) return 0;
  if (s[2] == '[') {  // the Linux console's F1 to F5: CSI [ A .. E
    if (s.size() == 3) return 0;
    if (s[3] >= 'A' && s[3] <= 'E') key = FunctionKey(s[3] - 'A' + 1);
    return 4;
  }
  // CSI: parameters, intermediates, a final byte.
  int number = 0;
  bool first = true;  // modifiers follow a ';' and are ignored
  std::size_t i = 2;
  for (; i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F; ++i) {
    if (!IsDigit(s[i])) first = false;
    else if (first) number = std::min(number * 10 + (s[i] - '0'), 1000);
  }
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i == s.size()) return i > kLongestSequence ? i : 0;
  if (!IsFinal(s[i])) return i;  // broken off by another byte: that one counts on its own
  key = s[i] == '~' ? TildeKey(number) : CursorKey(s[i]);
  return i + 1;
}

}  // namespace

std::vector<PcKey> TerminalKeyDecoder::Decode(std::string_view bytes, double now) {
  std::vector<PcKey> keys;
  if (bytes.empty()) {
    // Nothing more came: an ESC alone is the Esc key, and the rest of a
    // sequence that stopped halfway is dropped.
    if (!pending_.empty() && now - pendingSince_ >= kEscSeconds) {
      if (pending_ == "\x1b") keys.push_back(kEsc);
      pending_.clear();
    }
    return keys;
  }
  pending_.append(bytes);
  std::size_t used = 0;
  std::optional<PcKey> key;
  while (used < pending_.size()) {
    const std::size_t n = DecodeOne(std::string_view(pending_).substr(used), key);
    if (n == 0) break;
    if (key) keys.push_back(*key);
    used += n;
  }
  pending_.erase(0, used);
  pendingSince_ = now;
  return keys;
}

std::optional<double> TerminalKeyDecoder::EscDue() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + kEscSeconds;
}

}  // namespace hosts::terminal
