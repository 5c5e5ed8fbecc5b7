// The window's input, turned into what the PC's mouse driver and keyboard
// would have delivered.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "host_api/pc_keys.h"

namespace hosts::sdl {

// The keys that give no typed character: Enter, Esc, Backspace, Tab and the
// extended keys. Typed characters come from text input instead, so that
// they follow the keyboard layout.
std::optional<kit::PcKey> PcKeyFor(SDL_Keycode key);

// A button's bit as the mouse driver reports it: bit 0 left, 1 right,
// 2 middle; 0 for the buttons a PC mouse lacks.
int DriverButtonBit(std::uint8_t sdlButton);

}  // namespace hosts::sdl
