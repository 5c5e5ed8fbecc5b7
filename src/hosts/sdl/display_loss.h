// The display going away while the program runs (the player logged out, a
// remote connection dropped, the X server or Wayland compositor ended), told
// apart from a request to quit: the program ends through
// rescue::DisplayLost.
#pragma once

#include <SDL.h>

namespace hosts::sdl {

// Before SDL's video starts: a broken X connection ends the program that
// way instead of through Xlib's own exit, which would leave the terminal
// raw; a refused X request goes into the log instead of ending the program.
// SDL keeps the handlers it finds at its start and puts them back when its
// video ends, closing its connections after: they must be these by then.
void WatchDisplay();

// Once SDL's video is up: says in the log which driver it chose.
void NoteVideoDriver();

// Whether an SDL_QUIT says that the Wayland compositor is gone; `window` is
// the program's window or null.
bool WaylandLost(SDL_Window* window);

}  // namespace hosts::sdl
