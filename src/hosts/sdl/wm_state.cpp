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

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's X display and window, where it is an X11 window.
std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return info;
}
#endif

}  // namespace

WmState ReadWmState(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = X11Info(window);
  if (!info) return FromFlags(window);
  ::Display* display = info->info.x11.display;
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
  if (XGetWindowProperty(display, info->info.x11.window, atoms[0], 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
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

std::optional<common::Pixel> PointerInWindow(SDL_Window* window) {
  if (SDL_GetMouseFocus() != window) return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (const auto info = X11Info(window)) {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned buttons = 0;
    if (XQueryPointer(info->info.x11.display, info->info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &buttons) ==
        False)
      return std::nullopt;
    return common::Pixel{x, y};
  }
#endif
  common::Pixel at;
  SDL_GetMouseState(&at.x, &at.y);
  return at;
}

bool PlacementWatch::Start(SDL_Window* window) {
  Stop();
  changed_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!X11Info(window)) return false;
  // A watch sees every event as SDL takes it in, while the X event it
  // carries is still there to read. (A filter would do as well, but setting
  // one throws away the events already waiting.)
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(&PlacementWatch::Hear, this);
  started_ = true;
  return true;
#else
  (void)window;
  return false;
#endif
}

void PlacementWatch::Stop() {
  if (!started_) return;
  SDL_DelEventWatch(&PlacementWatch::Hear, this);
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  started_ = false;
}

int SDLCALL PlacementWatch::Hear(void* self, SDL_Event* event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // The program has one window; a ConfigureNotify is about it, sent by the
  // X server for a new size or by the window manager for a move.
  if (event->type == SDL_SYSWMEVENT && event->syswm.msg != nullptr && event->syswm.msg->subsystem == SDL_SYSWM_X11 &&
      event->syswm.msg->msg.x11.event.type == ConfigureNotify)
    static_cast<PlacementWatch*>(self)->changed_ = true;
#else
  (void)self;
  (void)event;
#endif
  return 1;
}

}  // namespace hosts::sdl
