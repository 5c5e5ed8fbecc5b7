// The window manager's and the X server's idea of the window: full screen,
// maximised, where it is under the pointer, when it was moved or resized.
#pragma once

#include <SDL.h>

#include <atomic>
#include <optional>

#include "hosts/common/picture_fit.h"

namespace hosts::sdl {

struct WmState {
  bool fullscreen = false;
  bool maximised = false;
};

// On X11 what the window manager has set in _NET_WM_STATE, whoever asked
// for it (SDL's flags miss the manager's own changes); elsewhere SDL's flags.
WmState ReadWmState(SDL_Window* window);

// Where the system pointer is, in the window's pixels: on X11 as the X
// server has it now; elsewhere where SDL last heard of it. SDL learns it
// from motion only, and a window moved or resized under a pointer that
// stays still brings none. Nothing when the pointer is not over the window
// (as SDL has it) or is on another screen.
std::optional<common::Pixel> PointerInWindow(SDL_Window* window);

// Hears, on X11, every time the X server gives the window a new place or
// size, whoever asked for it. SDL's own window events do not tell all of
// it: SDL reports the size of full screen as soon as it asks for it, waits
// a moment at most for the window manager, and then passes over the real
// change as a repeat; and the manager may move the window after resizing it.
class PlacementWatch {
 public:
  PlacementWatch() = default;
  ~PlacementWatch() { Stop(); }
  PlacementWatch(const PlacementWatch&) = delete;
  PlacementWatch& operator=(const PlacementWatch&) = delete;

  // Starts listening; false where the window is not an X11 window.
  bool Start(SDL_Window* window);
  void Stop();
  // Whether it listens: the window is an X11 window.
  bool Listening() const { return started_; }
  // Whether the window was moved or resized since the last call.
  bool TakeChange() { return changed_.exchange(false); }

 private:
  static int SDLCALL Hear(void* self, SDL_Event* event);

  bool started_ = false;
  std::atomic<bool> changed_{false};  // set where SDL reads the display's events
};

}  // namespace hosts::sdl
