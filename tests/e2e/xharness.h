// Running real programs in a real X server for the window tests: Xvfb,
// child processes, xdotool and screenshots.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The environment of this process with some variables set or (empty value
// as std::nullopt) removed.
using EnvChanges = std::map<std::string, std::optional<std::string>>;
std::vector<std::string> Environment(const EnvChanges& changes);

// A child process; if still running when destroyed it gets SIGTERM, then
// SIGKILL.
class Process {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0] is looked up on PATH
    std::vector<std::string> env;
    std::filesystem::path cwd;  // empty: this process's
    // Where standard output and error go; empty: /dev/null. stdinFd and
    // stdoutFd/stderrFd, when not -1, are used as they are.
    std::filesystem::path out, err;
    int stdinFd = -1, stdoutFd = -1, stderrFd = -1;
    // When set: a session of its own with this terminal as its controlling
    // terminal and its standard input, output and error.
    std::filesystem::path terminal;
    std::vector<std::pair<int, int>> dup2s;  // (from, to) for extra descriptors
  };
  explicit Process(const Options& options);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Waits up to `seconds` for the end: the exit status, or 128 + the signal
  // that ended it; nothing if it is still running.
  std::optional<int> Wait(double seconds);
  void Signal(int sig);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end (at most `seconds`) and returns its standard
// output; `status` gets its exit status (-1 when it had to be killed).
std::string Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* status = nullptr,
                double seconds = 20);

// True when every program is found on PATH (or is an existing path).
bool Available(const std::vector<std::string>& programs, std::string* missing);

// Calls `f` until it returns true or `seconds` have passed.
bool Eventually(double seconds, const std::function<bool()>& f);

// An X server of its own: Xvfb of the given size (24-bit), without key
// auto-repeat unless asked for.
class XServer {
 public:
  explicit XServer(const std::string& size = "1600x1200", bool autoRepeat = false);
  ~XServer();
  bool Ok() const { return !display_.empty(); }
  const std::string& Why() const { return why_; }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  std::string Start(const std::string& size, bool autoRepeat);  // the new server's display, or "" with why_ set

  std::optional<Process> server_;
  std::string display_, why_;
};

// openbox as the window manager of a display, with `panel` rows at the
// bottom of the screen kept free as a desktop panel would keep them. Ready
// once it has published the work area.
class WindowManager {
 public:
  WindowManager(const std::string& display, int panel, const std::filesystem::path& scratch);
  bool Ok() const { return ok_; }
  const std::string& Why() const { return why_; }
  // SIGSTOP and SIGCONT make a manager that is slow to act on requests.
  void Signal(int sig) {
    if (openbox_) openbox_->Signal(sig);
  }

 private:
  std::optional<Process> openbox_;
  bool ok_ = false;
  std::string why_;
};

// What the window manager and the X server say of a window (its id as
// xdotool gives it), read with Xlib.
struct WindowFacts {
  int x = 0, y = 0, width = 0, height = 0;  // the content, on the screen
  int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
  std::vector<std::string> state;  // _NET_WM_STATE, without the prefix: FULLSCREEN, MAXIMIZED_VERT...
  std::string title;               // _NET_WM_NAME
  bool Has(const std::string& s) const;
};
std::optional<WindowFacts> Facts(const std::string& display, const std::string& window);

// The root window's _NET_WORKAREA: x, y, width, height.
std::optional<std::array<int, 4>> WorkArea(const std::string& display);

// _NET_WM_ICON's first icon: its width and height, then ARGB pixels.
std::vector<unsigned long> Icon(const std::string& display, const std::string& window);

// Asks the window manager to add or remove states (FULLSCREEN,
// MAXIMIZED_VERT...), as a desktop's own controls do.
bool ChangeWmState(const std::string& display, const std::string& window, bool add, const std::string& first,
                   const std::string& second = "");

// Where the pointer is on the screen.
std::optional<std::array<int, 2>> Pointer(const std::string& display);

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

// The window's content, through xwd and ImageMagick; nothing if it failed.
std::optional<Image> Screenshot(const std::string& display, const std::string& window,
                                const std::filesystem::path& scratch);

// Asks the window to close, as a window manager does for its close button.
bool RequestClose(const std::string& display, const std::string& window);

}  // namespace e2e
