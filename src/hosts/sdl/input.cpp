/*
 * Maps SDL keycodes and mouse buttons to PC keys and the mouse driver's button bits. Anything
 * without a mapping yields nothing or 0, so callers can ignore it.
 */
#include "hosts/sdl/input.h"

namespace hosts::sdl {

using kit::FunctionKey;
using kit::PcKey;
using namespace kit::keys;

std::optional<PcKey> PcKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    // Both Enter keys give the same PC key.
    case SDLK_KP_ENTER: return kEnter;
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
  // SDL's F1..F12 keycodes are consecutive, so SDLK_F5 gives FunctionKey(5).
  if (key >= SDLK_F1 && key <= SDLK_F12) return FunctionKey(key - SDLK_F1 + 1);
  return std::nullopt;
}

int DriverButtonBit(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    // Side buttons and wheel buttons fall here and change no driver bit.
    default: return 0;
  }
}

}  // namespace hosts::sdl
