// Input from the window and the terminal, turned into what the PC's mouse
// driver and keyboard would have delivered.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/pc_keys.h"

namespace hosts::sdl {

using kit::PcKey;

// The keys that give no typed character: Enter, Esc, Backspace, Tab and the
// extended keys. Typed characters come from text input instead, so that
// they follow the keyboard layout.
std::optional<PcKey> PcKeyFor(SDL_Keycode key);

// The PC's code page 437 code of a character above ASCII, if it has one.
std::optional<std::uint8_t> Cp437For(char32_t c);

// The PC's codes of the characters of UTF-8 text (as a window's text input
// gives it): printable ASCII as it is, the characters that code page 437
// has as their codes there; others are dropped.
std::vector<std::uint8_t> Cp437Text(std::string_view utf8);

// Keys typed at a terminal, from the bytes it sends (UTF-8). An ESC at the
// end of what has arrived is held: more bytes make it the start of a key's
// sequence, and kEscSeconds without any make it the Esc key. A sequence cut
// off at the end of a read is kept for the next, and one for a key the PC
// lacks is dropped whole.
class TerminalKeyDecoder {
 public:
  static constexpr double kEscSeconds = 0.1;

  // The keys that the bytes, read at `now` (seconds on any steady clock),
  // complete; with no bytes, a held ESC whose time has come.
  std::vector<PcKey> Decode(std::string_view bytes, double now);
  // When a held ESC becomes the Esc key; nothing when none is held.
  std::optional<double> EscDue() const;

 private:
  std::string pending_;
  double pendingSince_ = 0;
};

// A button's bit as the mouse driver reports it: bit 0 left, 1 right,
// 2 middle; 0 for the buttons a PC mouse lacks.
int DriverButtonBit(std::uint8_t sdlButton);

}  // namespace hosts::sdl
