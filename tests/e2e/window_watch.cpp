// korvel-window-watch TITLE RRGGBB: waits on $DISPLAY for a window named
// TITLE, then for the pixel in its middle to turn from black and then to
// RRGGBB, and prints when each happened (seconds of the real-time clock;
// a window line again for each window that replaces a destroyed one):
//   window T
//   colour T
//   picture T
// For measuring the real program; gives up after 30 s (exit status 1).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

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

// The pixel in the middle of the window as 0xRRGGBB; -1 if it cannot be read.
long Middle(::Display* d, Window w) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) == 0) return -1;
  XImage* img = XGetImage(d, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (img == nullptr) return -1;
  const unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return static_cast<long>(p & 0xFFFFFF);
}

// Windows come and go while the tree is walked (SDL makes short-lived
// ones): a window that has gone is simply not the one.
int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvel-window-watch TITLE RRGGBB\n");
    return 2;
  }
  const long want = std::strtol(argv[2], nullptr, 16);
  ::Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "korvel-window-watch: no display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreErrors);
  const double deadline = Now() + 30;
  Window w = 0;
  bool coloured = false;
  while (Now() < deadline) {
    // SDL may destroy its first window and make another of the same name
    // (a renderer that needs another visual): the last one is the window.
    if (w == 0) {
      w = Find(d, DefaultRootWindow(d), argv[1]);
      if (w == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
      XCloseDisplay(d);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(d);
  return 1;
}
