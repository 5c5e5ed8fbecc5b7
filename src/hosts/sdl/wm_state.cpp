#include "hosts/sdl/wm_state.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace hosts::sdl {

namespace {

WmState FromFlags(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  return {(flags & SDL_WINDOW_FULLSCREEN) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0};
}

}  // namespace

WmState ReadWmState(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return FromFlags(window);
  ::Display* display = info.info.x11.display;
  char names[][32] = {"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
                      "_NET_WM_STATE_MAXIMIZED_HORZ"};
  char* list[] = {names[0], names[1], names[2], names[3]};
  Atom atoms[4];
  if (XInternAtoms(display, list, 4, False, atoms) == 0) return FromFlags(window);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  WmState state;
  if (XGetWindowProperty(display, info.info.x11.window, atoms[0], 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32) {
    // Format 32 comes as longs, whatever their size.
    const auto* set = reinterpret_cast<const unsigned long*>(data);
    bool vertical = false, horizontal = false;
    for (unsigned long i = 0; i < count; ++i) {
      state.fullscreen = state.fullscreen || set[i] == atoms[1];
      vertical = vertical || set[i] == atoms[2];
      horizontal = horizontal || set[i] == atoms[3];
    }
    state.maximised = vertical && horizontal;
  }
  if (data != nullptr) XFree(data);
  return state;
#else
  return FromFlags(window);
#endif
}

}  // namespace hosts::sdl
