// Input from the window and the terminal, turned into what the PC's mouse
// driver and keyboard would have delivered.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"

namespace korvel {

using kit::PcKey;

// The keys that give no typed character: Enter, Esc, Backspace, Tab and the
// extended keys. Typed characters come from text input instead, so that
// they follow the keyboard layout.
std::optional<PcKey> PcKeyFor(SDL_Keycode key);

// Keys typed at a terminal, from the bytes it sends. A lone ESC is the Esc
// key; an escape sequence cut off at the end of a read is kept for the next.
class TerminalKeyDecoder {
 public:
  std::vector<PcKey> Decode(std::string_view bytes);

 private:
  std::string pending_;
};

// A button's bit as the mouse driver reports it: bit 0 left, 1 right,
// 2 middle; 0 for the buttons a PC mouse lacks.
int DriverButtonBit(std::uint8_t sdlButton);

}  // namespace korvel
