// The window manager's idea of the window: full screen, maximised.
#pragma once

#include <SDL.h>

namespace hosts::sdl {

struct WmState {
  bool fullscreen = false;
  bool maximised = false;
};

// On X11 what the window manager has set in _NET_WM_STATE, whoever asked
// for it (SDL's flags miss the manager's own changes); elsewhere SDL's flags.
WmState ReadWmState(SDL_Window* window);

}  // namespace hosts::sdl
