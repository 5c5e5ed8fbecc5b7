// What a key pressed in the page is to the program: the keystroke the PC
// would have buffered, the page's own key, or nothing.
#pragma once

#include <optional>
#include <string_view>

#include "host_api/pc_keys.h"

namespace hosts::web {

struct PageKey {
  enum class Kind { None, Program, FullScreen } kind = Kind::None;
  kit::PcKey key{};
  // Whether the browser is kept from acting on it (scrolling, moving the
  // focus, a find); the browser's own shortcuts stay the browser's.
  bool taken = false;
};

// A key by the browser's KeyboardEvent: its `key` (a name such as "Enter" or
// "ArrowUp", or the typed character as UTF-8) and its modifiers. Typed
// characters follow the keyboard layout and reach the program as code page
// 437 has them, as the terminal's do; Ctrl and Alt with a key are the
// browser's, except Alt+Enter (full screen) and AltGr, which some systems
// report as Ctrl+Alt.
PageKey ForKey(std::string_view key, bool ctrl, bool alt, bool meta);

}  // namespace hosts::web
