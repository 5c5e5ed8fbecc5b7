/*
 * Starts and tends child processes, a private Xvfb server and openbox for the window tests, and
 * reads or changes window state through Xlib. Process wraps posix_spawnp with descriptor routing,
 * and Run builds on it with a stdout pipe and a deadline. XServer and WindowManager each own a
 * Process held in an optional, and record in why_ what kept them from starting. Facts, WorkArea,
 * Icon, Pointer and ChangeWmState each open a Connection of their own for one request and close
 * it. Window ids arrive as decimal strings and are parsed with std::stoul.
 */
#include "e2e/xharness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

// The process's own environment, which Environment copies entry by entry.
extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since `start` as a fraction; the steady clock keeps deadlines unaffected by wall-clock
// changes.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Shell-style code from a waitpid status: a normal exit gives its code, and a fatal signal gives
// 128 plus its number, so SIGKILL (9) gives 137.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// The pointers point into the strings of `v`, so `v` must outlive and stay unchanged while the
// result is used; the trailing null ends argv or envp.
std::vector<char*> CStrings(const std::vector<std::string>& v) {
  std::vector<char*> out;
  for (const auto& s : v) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

// A change's name drops every inherited entry of that name, and only changes with a value are
// appended, so a nullopt removes the variable. With DISPLAY=:0 inherited and {{"DISPLAY", ":5"}},
// the result ends with DISPLAY=:5. An entry without '=' is matched by its whole text.
std::vector<std::string> Environment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (changes.count(name) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

Process::Process(const Options& o) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // A given descriptor is dup2'd onto `fd`; otherwise the file, or /dev/null when none is named,
  // is opened there in the child.
  auto route = [&](int fd, int given, const std::filesystem::path& file, int flags) {
    if (given >= 0) posix_spawn_file_actions_adddup2(&fa, given, fd);
    else posix_spawn_file_actions_addopen(&fa, fd, file.empty() ? "/dev/null" : file.c_str(), flags, 0644);
  };
  if (o.terminal.empty()) {
    // Standard input has no file option: it is /dev/null unless stdinFd is given.
    route(0, o.stdinFd, {}, O_RDONLY);
    route(1, o.stdoutFd, o.out, O_WRONLY | O_CREAT | O_TRUNC);
    route(2, o.stderrFd, o.err, O_WRONLY | O_CREAT | O_TRUNC);
  } else {
    // Opened by a session leader without a terminal, it becomes the controlling one.
    posix_spawn_file_actions_addopen(&fa, 0, o.terminal.c_str(), O_RDWR, 0);
    // Standard output and error share the terminal descriptor opened at 0.
    posix_spawn_file_actions_adddup2(&fa, 0, 1);
    posix_spawn_file_actions_adddup2(&fa, 0, 2);
  }
  // These run after the standard routing, so a pair aimed at 0–2 overrides it. dup2 clears
  // close-on-exec on the target, so an O_CLOEXEC pipe end still reaches the child this way.
  for (const auto& [from, to] : o.dup2s) posix_spawn_file_actions_adddup2(&fa, from, to);
  // The chdir runs after the opens, so relative `out` and `err` paths resolve against this
  // process's directory, not `cwd`.
  if (!o.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, o.cwd.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child gets the default signal handling, whatever this process has.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // SETSID only with a terminal: the new session leader then takes that terminal as its
  // controlling one when it is opened at 0.
  posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                     (o.terminal.empty() ? 0 : POSIX_SPAWN_SETSID)));
  auto argv = CStrings(o.argv);
  auto env = CStrings(o.env);
  pid_t pid = -1;
  // pid_ stays -1 when spawning fails, which makes Started() false and every other method a no-op.
  if (posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), env.data()) == 0) pid_ = pid;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
}

// Only a started, unreaped child is stopped: SIGTERM with three seconds' grace, then SIGKILL and
// three more.
Process::~Process() {
  if (pid_ <= 0 || status_) return;
  Signal(SIGTERM);
  if (!Wait(3)) {
    Signal(SIGKILL);
    Wait(3);
  }
}

// Polls waitpid with WNOHANG every 5 ms rather than blocking, so the timeout holds. A zero timeout
// makes one check. The status is cached, so later calls return at once and Signal stops sending to
// a pid that may have been reused.
std::optional<int> Process::Wait(double seconds) {
  if (status_ || pid_ <= 0) return status_;
  const auto start = Clock::now();
  for (;;) {
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      status_ = StatusOf(raw);
      return status_;
    }
    // EINTR is retried. Other errors return nothing and cache nothing.
    if (r < 0 && errno != EINTR) return std::nullopt;
    if (Since(start) >= seconds) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Process::Signal(int sig) {
  if (pid_ > 0 && !status_) kill(pid_, sig);
}

std::string Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* status,
                double seconds) {
  int fds[2];
  // O_CLOEXEC keeps the child from inheriting the read end. The write end reaches it only as its
  // standard output; its standard error goes to /dev/null.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (status != nullptr) *status = -1;
    return {};
  }
  Process::Options o;
  o.argv = argv;
  o.env = env;
  o.stdoutFd = fds[1];
  std::string out;
  int result = -1;
  {
    Process p(o);
    // The parent's copy of the write end must close so read sees end-of-file once the child closes
    // its output; otherwise reading would last to the deadline.
    close(fds[1]);
    const auto start = Clock::now();
    for (;;) {
      const double left = seconds - Since(start);
      if (left <= 0) break;
      pollfd pf{fds[0], POLLIN, 0};
      // The +1 keeps the poll timeout above zero while time remains, so 0.4 ms left still waits 1
      // ms. A timeout or an interrupted poll loops back to check the deadline.
      if (poll(&pf, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    // Only the time left is spent waiting. If the child is still running, result stays -1 and the
    // destructor at the end of this block signals it.
    if (const auto s = p.Wait(std::max(0.0, seconds - Since(start)))) result = *s;
  }
  close(fds[0]);
  if (status != nullptr) *status = result;
  return out;
}

// A name containing '/' is checked as given; otherwise each PATH entry is tried. The first program
// not found is reported, and the search stops there.
bool Available(const std::vector<std::string>& programs, std::string* missing) {
  const char* path = std::getenv("PATH");
  for (const auto& p : programs) {
    bool found = p.find('/') != std::string::npos && access(p.c_str(), X_OK) == 0;
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; !found && std::getline(dirs, dir, ':');)
      found = access((std::filesystem::path(dir) / p).c_str(), X_OK) == 0;
    if (!found) {
      if (missing != nullptr) *missing = p;
      return false;
    }
  }
  return true;
}

// `f` is called at least once, even with zero seconds, and then every 50 ms until the deadline.
bool Eventually(double seconds, const std::function<bool()>& f) {
  const auto start = Clock::now();
  for (;;) {
    if (f()) return true;
    if (Since(start) >= seconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// On failure display_ stays empty, which is what Ok() tests, and why_ says why.
XServer::XServer(const std::string& size, bool autoRepeat) {
  std::string missing;
  if (!Available({"Xvfb"}, &missing)) {
    why_ = "Xvfb is not installed";
    return;
  }
  display_ = Start(size, autoRepeat);
}

std::string XServer::Start(const std::string& size, bool autoRepeat) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    why_ = "no pipe";
    return {};
  }
  Process::Options o;
  // -displayfd picks a free display and writes its number once it accepts
  // connections; -r turns key auto-repeat off. -noreset: by default the
  // server resets when its last client leaves, and refuses connections
  // meanwhile, so a program starting while xdotool comes and goes may find
  // no display.
  o.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"};
  if (!autoRepeat) o.argv.push_back("-r");
  o.env = Environment({});
  // The pipe's write end becomes descriptor 3 in the child, matching "-displayfd 3".
  o.dup2s = {{fds[1], 3}};
  server_.emplace(o);
  // Without this close, a server that dies before writing would leave read blocked rather than
  // returning 0.
  close(fds[1]);
  std::string number;
  const auto start = Clock::now();
  // Reads until a newline or 15 s; "5\n" yields ":5". If no number arrives, server_ still holds
  // the process, and its destructor signals it.
  while (Since(start) < 15 && number.find('\n') == std::string::npos) {
    pollfd pf{fds[0], POLLIN, 0};
    if (poll(&pf, 1, 100) <= 0) continue;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    why_ = "Xvfb did not start";
    return {};
  }
  return ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() = default;

std::optional<Image> Screenshot(const std::string& display, const std::string& window,
                                const std::filesystem::path& scratch) {
  const auto env = Environment({{"DISPLAY", display}});
  const std::string xwd = (scratch / "shot.xwd").string(), ppm = (scratch / "shot.ppm").string();
  int status = 0;
  // Both files sit at fixed names in `scratch`, so each call overwrites the previous shot.
  Run({"xwd", "-silent", "-id", window, "-out", xwd}, env, &status);
  if (status != 0) return std::nullopt;
  // ImageMagick's own path: another `convert` may stand earlier on PATH.
  Run({"/usr/bin/convert", "xwd:" + xwd, "ppm:" + ppm}, env, &status);
  if (status != 0) return std::nullopt;
  std::ifstream in(ppm, std::ios::binary);
  // The header's fields, past the comments that ImageMagick puts in (the
  // window's name).
  auto field = [&]() {
    std::string token;
    while (in && token.empty()) {
      in >> std::ws;
      if (in.peek() == '#') {
        std::string comment;
        std::getline(in, comment);
      } else {
        in >> token;
      }
    }
    return token;
  };
  Image img;
  const std::string magic = field(), width = field(), height = field(), maxval = field();
  // Consumes the one whitespace byte that ends the header. Using get keeps pixel bytes that look
  // like whitespace from being skipped.
  in.get();
  // Only binary P6 with 8-bit samples is accepted, so each pixel is exactly three bytes.
  if (!in || magic != "P6" || maxval != "255") return std::nullopt;
  img.width = std::atoi(width.c_str());
  img.height = std::atoi(height.c_str());
  if (img.width <= 0 || img.height <= 0) return std::nullopt;
  // A 640x480 window gives 921600 bytes.
  img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
  in.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  if (!in) return std::nullopt;
  return img;
}

bool RequestClose(const std::string& display, const std::string& window) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = std::stoul(window);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // The message goes to the window itself with no event mask, so it reaches the client that
  // created the window.
  const bool sent = XSendEvent(d, e.xclient.window, False, NoEventMask, &e) != 0;
  XCloseDisplay(d);
  return sent;
}

namespace {

// An Xlib connection for one question; closed when done.
class Connection {
 public:
  // d_ is null when the display cannot be opened; callers check *c before any other use. Atoms
  // looked up through [] are created if missing.
  explicit Connection(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
  ~Connection() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ::Display* operator*() const { return d_; }
  Atom operator[](const char* name) const { return XInternAtom(d_, name, False); }

 private:
  ::Display* d_;
};

// A property of 32-bit items (which Xlib hands over as longs).
std::vector<unsigned long> Property(const Connection& c, Window w, const char* name, Atom type) {
  // The length is in 32-bit units. Items are returned only when the actual type matches and the
  // format is 32; otherwise the result is empty. Xlib stores each format-32 item in a long.
  Atom got = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(*c, w, c[name], 0, 1 << 20, False, type, &got, &format, &count, &after, &data) == Success &&
      got == type && format == 32) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    items.assign(v, v + count);
  }
  // Xlib may return data even when the type does not match, so it is freed in every case.
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace

WindowManager::WindowManager(const std::string& display, int panel, const std::filesystem::path& scratch) {
  std::string missing;
  if (!Available({"openbox"}, &missing)) {
    why_ = "openbox is not installed";
    return;
  }
  // The bottom margin keeps `panel` rows out of the work area the manager publishes.
  const auto config = scratch / "openbox-rc.xml";
  std::ofstream(config) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                        << "  <margins><top>0</top><bottom>" << panel
                        << "</bottom><left>0</left><right>0</right></margins>\n"
                        << "</openbox_config>\n";
  Process::Options o;
  o.argv = {"openbox", "--config-file", config.string()};
  o.env = Environment({{"DISPLAY", display}});
  openbox_.emplace(o);
  // A window made while the manager is still starting can be left waiting;
  // once it publishes the work area it manages new windows at once.
  ok_ = Eventually(15, [&] { return WorkArea(display).has_value(); });
  if (!ok_) why_ = "openbox did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

// An exact match against the prefix-stripped names, such as "FULLSCREEN".
bool WindowFacts::Has(const std::string& s) const { return std::find(state.begin(), state.end(), s) != state.end(); }

std::optional<WindowFacts> Facts(const std::string& display, const std::string& window) {
  Connection c(display);
  if (*c == nullptr) return std::nullopt;
  const Window w = std::stoul(window);
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // Zero means the window id is not a valid window on this display.
  if (XGetGeometry(*c, w, &root, &x, &y, &width, &height, &border, &depth) == 0) return std::nullopt;
  WindowFacts f;
  f.width = static_cast<int>(width);
  f.height = static_cast<int>(height);
  // Translates the window's origin to root coordinates, so x and y are the content's place on the
  // screen, not relative to a frame.
  XTranslateCoordinates(*c, w, root, 0, 0, &f.x, &f.y, &child);
  const auto frame = Property(c, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // Without all four extents, the frame fields stay zero.
  if (frame.size() == 4) {
    f.frameLeft = static_cast<int>(frame[0]);
    f.frameRight = static_cast<int>(frame[1]);
    f.frameTop = static_cast<int>(frame[2]);
    f.frameBottom = static_cast<int>(frame[3]);
  }
  for (const unsigned long atom : Property(c, w, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(*c, atom);
    if (name == nullptr) continue;
    const std::string full = name;
    XFree(name);
    // Strips the 14-character "_NET_WM_STATE_" prefix; atoms without it are kept whole.
    f.state.push_back(full.rfind("_NET_WM_STATE_", 0) == 0 ? full.substr(14) : full);
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // 1024 units of 32 bits read at most 4096 bytes of title. For format 8, `count` is a byte count.
  if (XGetWindowProperty(*c, w, c["_NET_WM_NAME"], 0, 1024, False, c["UTF8_STRING"], &type, &format, &count, &after,
                         &data) == Success &&
      format == 8 && data != nullptr)
    f.title.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  return f;
}

std::optional<std::array<int, 4>> WorkArea(const std::string& display) {
  Connection c(display);
  if (*c == nullptr) return std::nullopt;
  const auto area = Property(c, DefaultRootWindow(*c), "_NET_WORKAREA", XA_CARDINAL);
  // Only the first four values are used, even when the property lists one area per desktop.
  if (area.size() < 4) return std::nullopt;
  return std::array<int, 4>{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                            static_cast<int>(area[3])};
}

std::vector<unsigned long> Icon(const std::string& display, const std::string& window) {
  Connection c(display);
  if (*c == nullptr) return {};
  auto icon = Property(c, std::stoul(window), "_NET_WM_ICON", XA_CARDINAL);
  // The property holds width, height, pixels, then possibly further icons. A 16x16 icon needs 258
  // items; the resize drops whatever follows the first icon.
  if (icon.size() < 2 || icon.size() < 2 + icon[0] * icon[1]) return {};
  icon.resize(2 + icon[0] * icon[1]);
  return icon;
}

bool ChangeWmState(const std::string& display, const std::string& window, bool add, const std::string& first,
                   const std::string& second) {
  Connection c(display);
  if (*c == nullptr) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = std::stoul(window);
  e.xclient.message_type = c["_NET_WM_STATE"];
  e.xclient.format = 32;
  // 1 adds the states and 0 removes them. A zero in l[2] names no second state.
  e.xclient.data.l[0] = add ? 1 : 0;
  e.xclient.data.l[1] = static_cast<long>(c[("_NET_WM_STATE_" + first).c_str()]);
  e.xclient.data.l[2] = second.empty() ? 0 : static_cast<long>(c[("_NET_WM_STATE_" + second).c_str()]);
  e.xclient.data.l[3] = 2;  // from a pager or the like, on the player's behalf
  // Sent to the root window with the substructure masks, so the window manager, which selects
  // those, receives the request.
  const bool sent = XSendEvent(*c, DefaultRootWindow(*c), False, SubstructureRedirectMask | SubstructureNotifyMask,
                               &e) != 0;
  XFlush(*c);
  return sent;
}

std::optional<std::array<int, 2>> Pointer(const std::string& display) {
  Connection c(display);
  if (*c == nullptr) return std::nullopt;
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  // XQueryPointer fails when the pointer is on another screen; x and y are root coordinates.
  if (!XQueryPointer(*c, DefaultRootWindow(*c), &root, &child, &x, &y, &wx, &wy, &mask)) return std::nullopt;
  return std::array<int, 2>{x, y};
}

}  // namespace e2e
