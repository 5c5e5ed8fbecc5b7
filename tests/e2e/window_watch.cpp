// korvel-window-watch: watches the real program's window on $DISPLAY from
// outside, as a player's eye would, for scripts/measure-window.sh. Times are
// seconds of the real-time clock; gives up after 30 s of nothing new (exit
// status 1).
//
//   korvel-window-watch TITLE RRGGBB
// waits for a window named TITLE, then for the pixel in its middle to turn
// from black and then to RRGGBB, and prints when each happened (a window
// line again for each window that replaces a destroyed one):
//   window T
//   colour T
//   picture T
//
//   korvel-window-watch --leave TITLE RRGGBB...
// for each colour in turn: when the middle pixel has become it, and when it
// turned to anything else again (a picture shown until a time runs out):
//   picture T
//   left T
//
//   korvel-window-watch --pointer TITLE SAMPLES PAUSE
// moves the pointer over the picture SAMPLES times, PAUSE seconds apart, and
// prints for each move how long it took (in ms, on a steady clock) until the
// window's pixel that the drawn pointer covers there changed:
//   moved MS
// The window is to show the menu, where the places used are the background.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Steady() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

Window Find(::Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) != 0 && name != nullptr) {
    const bool match = std::strcmp(name, title) == 0;
    XFree(name);
    XWindowAttributes a{};
    if (match && XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && found == 0; ++i) found = Find(d, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

// The window's pixel at (x, y) as 0xRRGGBB; -1 if it cannot be read.
long Pixel(::Display* d, Window w, int x, int y) {
  XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (img == nullptr) return -1;
  const unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return static_cast<long>(p & 0xFFFFFF);
}

// The pixel in the middle of the window; -1 if it cannot be read.
long Middle(::Display* d, Window w) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) == 0) return -1;
  return Pixel(d, w, a.width / 2, a.height / 2);
}

// Windows come and go while the tree is walked (SDL makes short-lived
// ones): a window that has gone is simply not the one.
int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

// The program's start: its window, its first colour, the picture.
int Start(::Display* d, const char* title, long want) {
  const double deadline = Now() + 30;
  Window w = 0;
  bool coloured = false;
  while (Now() < deadline) {
    // SDL may destroy its first window and make another of the same name
    // (a renderer that needs another visual): the last one is the window.
    if (w == 0) {
      w = Find(d, DefaultRootWindow(d), title);
      if (w == 0) {
        Pause(0.001);
        continue;
      }
      std::printf("window %.4f\n", Now());
    }
    const long p = Middle(d, w);
    if (p < 0) {
      w = 0;
      continue;
    }
    if (!coloured && p > 0) {
      std::printf("colour %.4f\n", Now());
      coloured = true;
    }
    if (p == want) {
      std::printf("picture %.4f\n", Now());
      return 0;
    }
    Pause(0.001);
  }
  return 1;
}

// Pictures that each stay until something (a time) ends them.
int Leave(::Display* d, const char* title, const std::vector<long>& colours) {
  double deadline = Now() + 30;
  Window w = 0;
  while (w == 0 && Now() < deadline) {
    w = Find(d, DefaultRootWindow(d), title);
    Pause(0.001);
  }
  for (const long want : colours) {
    bool shown = false;
    for (deadline = Now() + 30;; Pause(0.001)) {
      const long p = Middle(d, w);
      if (p < 0 || Now() > deadline) return 1;
      if (!shown && p == want) {
        std::printf("picture %.4f\n", Now());
        std::fflush(stdout);
        shown = true;
      } else if (shown && p != want) {
        std::printf("left %.4f\n", Now());
        std::fflush(stdout);
        break;
      }
    }
  }
  return 0;
}

// Moves of the pointer, each to where the drawn pointer will cover a pixel
// of the background: the arrow's inside lies one column right of and three
// rows below its point.
int PointerMoves(::Display* d, const char* title, int samples, double pause) {
  const Window w = Find(d, DefaultRootWindow(d), title);
  XWindowAttributes a{};
  if (w == 0 || XGetWindowAttributes(d, w, &a) == 0) return 1;
  const int scale = std::max(1, std::min(a.width / 640, a.height / 480));
  const int ox = (a.width - 640 * scale) / 2, oy = (a.height - 480 * scale) / 2;
  auto at = [&](int v, int origin) { return origin + v * scale + scale / 2; };
  const int spots[][2] = {{100, 300}, {160, 360}};
  for (int i = 0; i < samples; ++i) {
    const int x = spots[i % 2][0], y = spots[i % 2][1];
    const int px = at(x + 1, ox), py = at(y + 3, oy);
    const long before = Pixel(d, w, px, py);
    if (before < 0) return 1;
    XWarpPointer(d, None, w, 0, 0, 0, 0, at(x, ox), at(y, oy));
    XFlush(d);
    const double moved = Steady();
    long now = before;
    // Read a little apart, so as not to keep the server from drawing.
    while (now == before && Steady() - moved < 5) {
      Pause(0.0002);
      now = Pixel(d, w, px, py);
    }
    if (now == before) return 1;
    std::printf("moved %.2f\n", (Steady() - moved) * 1000);
    std::fflush(stdout);
    Pause(pause);
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: korvel-window-watch TITLE RRGGBB\n"
               "       korvel-window-watch --leave TITLE RRGGBB...\n"
               "       korvel-window-watch --pointer TITLE SAMPLES PAUSE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--leave" ? argc < 4 : mode == "--pointer" ? argc != 5 : argc != 3) return Usage();
  ::Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "korvel-window-watch: no display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreErrors);
  int status = 0;
  if (mode == "--leave") {
    std::vector<long> colours;
    for (int i = 3; i < argc; ++i) colours.push_back(std::strtol(argv[i], nullptr, 16));
    status = Leave(d, argv[2], colours);
  } else if (mode == "--pointer") {
    status = PointerMoves(d, argv[2], std::atoi(argv[3]), std::atof(argv[4]));
  } else {
    status = Start(d, argv[1], std::strtol(argv[2], nullptr, 16));
  }
  XCloseDisplay(d);
  return status;
}
