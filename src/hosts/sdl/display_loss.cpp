#include "hosts/sdl/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client-core.h>

#include <string>
#include <string_view>

#include "hosts/desktop/log.h"
#include "hosts/process/rescue.h"

namespace hosts::sdl {

namespace log = desktop::log;
namespace rescue = process::rescue;

namespace {

int OnXConnectionLost(::Display*) { rescue::DisplayLost(); }

// A request the server refused (such as a wake-up sent to a window just
// closed) harms nothing: it goes into the log, where Xlib's own handler
// would end the program with status 1.
int OnXError(::Display* display, XErrorEvent* e) {
  char text[128] = {};
  XGetErrorText(display, e->error_code, text, sizeof text);
  log::Line(std::string("X error passed over: ") + text + " (request " + std::to_string(e->request_code) + ")");
  return 0;
}

bool DriverIs(std::string_view name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && driver == name;
}

}  // namespace

void WatchDisplay() {
  // Xlib is loaded once, whether SDL loads it or this program does: the
  // handlers are the ones SDL's connections meet. Under Wayland they do
  // nothing.
  XSetIOErrorHandler(&OnXConnectionLost);
  XSetErrorHandler(&OnXError);
}

void NoteVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  log::Line(std::string("video driver: ") + (driver != nullptr ? driver : "none"));
}

bool WaylandLost(SDL_Window* window) {
  if (!DriverIs("wayland")) return false;
  // Without a window nothing but a lost compositor asks to quit (the
  // signals are the program's own).
  if (window == nullptr) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  return wl_display_get_error(info.info.wl.display) != 0;
}

}  // namespace hosts::sdl
