#include "hosts/web/keys.h"

#include <string>

#include "hosts/common/cp437.h"

namespace hosts::web {

namespace {

using Kind = PageKey::Kind;
using namespace kit::keys;

struct Named {
  std::string_view name;
  kit::PcKey key;
};

// clang-format off
constexpr Named kNamed[] = {
    {"Enter", kEnter}, {"Escape", kEsc}, {"Backspace", kBackspace}, {"Tab", kTab},
    {"ArrowUp", kUp}, {"ArrowDown", kDown}, {"ArrowLeft", kLeft}, {"ArrowRight", kRight},
    {"Home", kHome}, {"End", kEnd}, {"PageUp", kPgUp}, {"PageDown", kPgDn},
    {"Insert", kIns}, {"Delete", kDel},
};
// clang-format on

// The one character `s` holds as UTF-8; nothing for more, fewer or broken bytes.
std::optional<char32_t> OneCharacter(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::optional<char32_t> c;
  return common::DecodeUtf8(s, c) == s.size() ? c : std::nullopt;
}

}  // namespace

PageKey ForKey(std::string_view key, bool ctrl, bool alt, bool meta) {
  if (key == "Enter" && alt && !ctrl && !meta) return {Kind::FullScreen, {}, true};
  if (meta || ctrl != alt) return {};
  for (const Named& n : kNamed)
    if (key == n.name) return {Kind::Program, n.key, true};
  // F1 to F12 reach the program as on the PC, which uses none of them; the
  // browser keeps them too (reload, full screen, its tools).
  for (int n = 1; n <= 12; ++n)
    if (key == "F" + std::to_string(n)) return {Kind::Program, kit::FunctionKey(n), false};
  const auto c = OneCharacter(key);
  if (!c) return {};  // "Shift", "Dead", "Process" (an input method at work) and the like
  if (*c >= 0x20 && *c < 0x7F) return {Kind::Program, {static_cast<std::uint8_t>(*c), 0}, true};
  if (const auto code = common::Cp437For(*c)) return {Kind::Program, {*code, 0}, true};
  return {};
}

}  // namespace hosts::web
