/*
 * Looks up the X11 connection behind the program's window and says whether a poll on its
 * descriptor may start. FindConnection must run before Fd gives anything but -1.
 */
#include "hosts/sdl/display_events.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace hosts::sdl {

void DisplayEvents::FindConnection(SDL_Window* window) {
  // Asking again about the same window is skipped. A new window clears the old answer before
  // looking.
  if (window == nullptr || window == askedOf_) return;
  askedOf_ = window;
  xDisplay_ = nullptr;
  fd_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  xDisplay_ = info.info.x11.display;
  fd_ = ConnectionNumber(info.info.x11.display);
#endif
}

bool DisplayEvents::ReadyToWait() {
#if defined(SDL_VIDEO_DRIVER_X11)
  auto* display = static_cast<::Display*>(xDisplay_);
  if (display == nullptr) return true;
  XFlush(display);
  return XEventsQueued(display, QueuedAlready) == 0;
#else
  return true;
#endif
}

}  // namespace hosts::sdl
