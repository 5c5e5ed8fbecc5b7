// Where the display's events arrive, for a wait that watches typed keys and
// signals beside them: under X11, the connection's descriptor.
#pragma once

#include <SDL.h>

namespace hosts::sdl {

class DisplayEvents {
 public:
  // Finds the connection from the program's window. SDL tells it only
  // through a window, but it outlives the window: it lasts as long as SDL's
  // video.
  void FindConnection(SDL_Window* window);

  // The descriptor that turns readable when the display has something for
  // the program (or goes away); -1 where there is none that can be watched
  // beside SDL (Wayland's queue is SDL's to read) or none found yet.
  int Fd() const { return fd_; }

  // Whether a wait on Fd may begin: the requests Xlib holds back (a new
  // title) are sent, and no event waits in Xlib's queue already, where the
  // descriptor would not show it.
  bool ReadyToWait();

 private:
  SDL_Window* askedOf_ = nullptr;
  void* xDisplay_ = nullptr;  // ::Display*, kept out of this header with Xlib's macros
  int fd_ = -1;
};

}  // namespace hosts::sdl
