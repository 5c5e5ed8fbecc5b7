// The real program in a real X server, used as a person would use it:
// xdotool types and clicks, screenshots are compared pixel by pixel with the
// screens the scripted PC shows for the same data and the same input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "e2e/window_fixtures.h"
#include "e2e/xharness.h"
#include "support/fixtures.h"
#include "support/sim.h"

namespace {

namespace fs = std::filesystem;
using e2e::EnvChanges;
using Screen = std::vector<std::uint32_t>;  // 640x480 RGB

constexpr int kW = 640, kH = 480;

std::uint32_t Expand(std::uint8_t v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); }
std::uint32_t Rgb(e2e::Rgb6 c) { return Expand(c[0]) << 16 | Expand(c[1]) << 8 | Expand(c[2]); }
std::uint32_t PaletteColour(const std::array<std::uint8_t, 768>& p, int k) {
  return Rgb({p[3 * k], p[3 * k + 1], p[3 * k + 2]});
}

// A captured screen of the scripted PC as it shows on a display.
Screen Shown(const sim::Capture& c) {
  Screen s(kW * kH);
  if (c.pixels.size() != s.size() || c.colours.size() != 768) return {};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t k = c.pixels[i];
    s[i] = Rgb({c.colours[3 * k], c.colours[3 * k + 1], c.colours[3 * k + 2]});
  }
  return s;
}

// "" when equal, else how many pixels differ and where the first do.
std::string Differences(const Screen& got, const Screen& want) {
  if (got.size() != want.size()) return "no screen to compare";
  std::ostringstream out;
  int count = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    if (++count <= 5) {
      char buf[96];
      std::snprintf(buf, sizeof buf, " (%zu,%zu) is %06x, not %06x;", i % kW, i / kW, got[i], want[i]);
      out << buf;
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ:" + out.str();
}

// In the sanitizer build the leak check stays off for the real program: the
// graphics libraries that SDL loads and unloads leave memory that cannot be
// told from ours (their code is gone when the report is made). The kit and
// the program are leak-checked by the other tests; every other check of
// the sanitizers stays on here.
const std::pair<std::string, std::optional<std::string>> kLeakRules{"ASAN_OPTIONS", "detect_leaks=0"};

// The real program in a folder of its own with the test's data files and a
// `fly` on PATH that records how it was started.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    if (!e2e::Available({"Xvfb", "xdotool", "xwd", "/usr/bin/convert"}, &missing))
      GTEST_SKIP() << missing << " is missing: scripts/setup.sh test installs it";
    x_.emplace();
    ASSERT_TRUE(x_->Ok()) << x_->Why();
    work_ = dir_.path() / "work";
    fs::create_directories(work_ / "bin");
    const fs::path fly = work_ / "bin" / "fly";
    std::ofstream(fly) << "#!/bin/sh\n"
                       << "printf '%s\\n' \"$*\" \"$(pwd)\" \"$KORVEL_E2E_MARK\" $$ > '" << (work_ / "fly.log").string() << "'\n"
                       << "i=0; while [ ! -e '" << (work_ / "land").string() << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    fs::permissions(fly, fs::perms::owner_all);
  }

  // The data files go into the program's folder, which is also the current
  // directory of the scripted PC.
  void WriteData(e2e::FixtureFiles which = {}) { e2e::WriteWindowFixtures(dir_.path(), which); }

  // Starts `program` (the built korvel unless given) in `cwd` (the data
  // folder unless given); `tweak` may change the options last, e.g. to give
  // it a terminal.
  void Start(const EnvChanges& extra = {}, const fs::path& program = KORVEL_BINARY, const fs::path& cwd = {},
             const std::function<void(e2e::Process::Options&)>& tweak = {}) {
    const char* path = std::getenv("PATH");
    EnvChanges env = {{"DISPLAY", x_->Display()},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"SDL_VIDEODRIVER", std::nullopt},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"PATH", (work_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
                      {"KORVEL_E2E_MARK", "inherited"},
                      {"XDG_STATE_HOME", (work_ / "state").string()},
                      {"XDG_CONFIG_HOME", (work_ / "config").string()},
                      kLeakRules};
    for (const auto& [k, v] : extra) env[k] = v;
    e2e::Process::Options o;
    o.argv = {program.string()};
    o.env = e2e::Environment(env);
    o.cwd = cwd.empty() ? dir_.path() : cwd;
    o.out = work_ / "out.txt";
    o.err = work_ / "err.txt";
    if (tweak) tweak(o);
    korvel_.emplace(o);
    ASSERT_TRUE(korvel_->Started());
  }

  std::string Out() const { return fixtures::ReadText(work_ / "out.txt"); }
  std::string Err() const { return fixtures::ReadText(work_ / "err.txt"); }

  int Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = 0;
    e2e::Run(argv, e2e::Environment({{"DISPLAY", x_->Display()}}), &status);
    return status;
  }

  // Waits for the program's window and learns its scale. A window just
  // created can be seen before it has its size: wait for a whole multiple.
  void FindWindow() {
    const auto env = e2e::Environment({{"DISPLAY", x_->Display()}});
    int w = 0, h = 0;
    const bool found = e2e::Eventually(20, [&] {
      window_ = e2e::Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(korvel_->Pid())}, env);
      window_ = window_.substr(0, window_.find('\n'));
      if (window_.empty()) return false;
      std::istringstream geometry(e2e::Run({"xdotool", "getwindowgeometry", "--shell", window_}, env));
      w = h = 0;
      for (std::string line; std::getline(geometry, line);) {
        if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
      }
      return w >= kW && w % kW == 0 && h == w / kW * kH;
    });
    ASSERT_TRUE(found) << "no window of a whole multiple of 640x480 on " << x_->Display() << " (last seen " << w << "x"
                       << h << "); the program said: " << Out() << Err();
    scale_ = w / kW;
  }

  // Moves the pointer to the middle of the window pixels that show (x, y).
  void MoveTo(int x, int y) {
    ASSERT_EQ(Xdo({"mousemove", "--window", window_, std::to_string(x * scale_ + scale_ / 2),
                   std::to_string(y * scale_ + scale_ / 2)}),
              0);
  }
  void Key(const std::string& key) { ASSERT_EQ(Xdo({"key", key}), 0); }
  void Click() { ASSERT_EQ(Xdo({"click", "1"}), 0); }

  // The program's 640x480 screen as the window shows it.
  Screen Grab() {
    const auto img = e2e::Screenshot(x_->Display(), window_, work_);
    if (!img || img->width != kW * scale_ || img->height != kH * scale_) return {};
    Screen s(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) s[y * kW + x] = img->At(x * scale_ + scale_ / 2, y * scale_ + scale_ / 2);
    return s;
  }

  // The window comes to show `want` (it follows input within a frame or so,
  // but fades and a loaded machine take longer).
  void ExpectScreen(const Screen& want, const std::string& what) {
    std::string diff;
    const bool ok = e2e::Eventually(10, [&] {
      diff = Differences(Grab(), want);
      return diff.empty();
    });
    EXPECT_TRUE(ok) << what << ": " << diff;
  }
  void ExpectFlat(e2e::Rgb6 colour, const std::string& what) { ExpectScreen(Screen(kW * kH, Rgb(colour)), what); }

  // Through the intro with a key for each picture, the pointer at (50, 50).
  void ReachMenu(const Screen& menu) {
    FindWindow();
    MoveTo(50, 50);
    ExpectFlat(e2e::kTzColour, "TZ.PCX");
    Key("space");
    ExpectFlat(e2e::kP011Colour, "P011.PCX");
    Key("space");
    ExpectScreen(menu, "the menu");
  }

  int Finish() {
    const auto status = korvel_->Wait(20);
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  fixtures::TempDir dir_;
  fs::path work_;
  std::optional<e2e::XServer> x_;
  std::optional<e2e::Process> korvel_;
  std::string window_;
  int scale_ = 1;
};

// The input that the real tests give, for the scripted PC.
constexpr const char* kToMenu =
    "wait 1\nmove 50 50\nkey space\nwait 1\nkey space\nwait 2\nshot menu\n";

TEST_F(WindowTest, ReportIntroMenuAboutAndQuit) {
  WriteData();
  const auto sim = simtest::RunScript(std::string(kToMenu) +
                                      "move 472 157\nwait 0.2\nshot hover\n"
                                      "click 472 257\nwait 0.5\nshot about\n"
                                      "click 418 292\nwait 0.5\nshot back\n"
                                      "key q\nwait 0.5\nshot quit\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;
  const auto& menu = sim.Shot("menu");
  const auto& hover = sim.Shot("hover");

  // What the screens must show, told directly: the background's own colours
  // around the menu, the panel filled with colour 240, ACTION's caption
  // drawn in 0 and, under the pointer, in 171.
  const auto background = e2e::MenuBackground();
  const Screen menuScreen = Shown(menu);
  ASSERT_EQ(menuScreen.size(), std::size_t{kW * kH});
  for (const auto& [x, y] : {std::pair{5, 400}, {300, 100}, {600, 20}, {630, 470}})
    EXPECT_EQ(menuScreen[y * kW + x], PaletteColour(background.palette, (x + 3 * y) & 0xFF)) << x << "," << y;
  EXPECT_EQ(menuScreen[140 * kW + 410], PaletteColour(background.palette, 240));
  auto count = [](const sim::Capture& c, int index) {
    int n = 0;
    for (int y = 151; y < 164; ++y)
      for (int x = 426; x < 520; ++x) n += c.pixels[y * kW + x] == index;
    return n;
  };
  EXPECT_GT(count(menu, 0), 20);
  EXPECT_EQ(count(menu, 171), 0);
  EXPECT_GT(count(hover, 171), 20);

  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(menuScreen));
  const std::string out = Out();
  for (const char* line : {"Korvel Flightsim", "Video card/chip is identified as a VESA compatible SuperVGA.",
                           "Installed video memory identified as 1024 kB.",
                           "Microsoft compatible PS/2 mouse detected with 3 buttons on IRQ 0.",
                           "Software driver version is 8.20 (Microsoft equivalent version)."})
    EXPECT_NE(out.find(line), std::string::npos) << line << " missing from:\n" << out;

  MoveTo(472, 157);
  ExpectScreen(Shown(hover), "ACTION under the pointer");
  MoveTo(472, 257);
  Click();
  ExpectScreen(Shown(sim.Shot("about")), "the about box");
  MoveTo(418, 292);
  Click();
  ExpectScreen(Shown(sim.Shot("back")), "the menu after OK");
  Key("q");
  ExpectScreen(Shown(sim.Shot("quit")), "the quit box");
  Key("y");
  EXPECT_EQ(Finish(), 0) << Err();
  EXPECT_NE(Out().find("Thank you for using the Korvel flightsim\n"), std::string::npos) << Out();
}

TEST_F(WindowTest, ActionRunsFlyWhileTheWindowLivesAndTheMenuReturns) {
  WriteData();
  const auto sim = simtest::RunScript(std::string(kToMenu) +
                                      "move 472 157\nwait 0.2\nshot hover\n"
                                      "click 472 157\nwait 1\nshot flown\nkey q\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  MoveTo(472, 157);
  ExpectScreen(Shown(sim.Shot("hover")), "ACTION under the pointer");
  Click();
  ASSERT_TRUE(e2e::Eventually(10, [&] { return fs::exists(work_ / "fly.log"); })) << "fly did not run";

  // While fly runs the window is still served: the kit's pointer follows
  // the mouse. Row 5 of the arrow is inside colour 15 from column 2 on.
  MoveTo(100, 300);
  const std::uint32_t inside = PaletteColour(e2e::MenuBackground().palette, 15);
  EXPECT_TRUE(e2e::Eventually(10, [&] {
    const Screen s = Grab();
    return !s.empty() && s[(300 - 2 + 5) * kW + 100 - 1 + 2] == inside;
  })) << "the pointer did not move while fly ran";

  std::ofstream(work_ / "land").put('\n');
  ExpectScreen(Shown(sim.Shot("flown")), "the menu after the flight");
  std::istringstream log(fixtures::ReadText(work_ / "fly.log"));
  std::string args, cwd, mark;
  std::getline(log, args);
  std::getline(log, cwd);
  std::getline(log, mark);
  EXPECT_EQ(args, "-v -d");
  EXPECT_EQ(fs::path(cwd), dir_.path());
  EXPECT_EQ(mark, "inherited");
  Key("q");
  Key("y");
  EXPECT_EQ(Finish(), 0) << Err();
}

TEST_F(WindowTest, ClosingTheWindowEndsThroughTheShutdown) {
  WriteData();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  ExpectFlat(e2e::kTzColour, "TZ.PCX");
  ASSERT_TRUE(e2e::RequestClose(x_->Display(), window_));
  EXPECT_EQ(Finish(), 0) << Err();
  EXPECT_NE(Out().find("Thank you for using the Korvel flightsim\n"), std::string::npos) << Out();
}

TEST_F(WindowTest, SigtermEndsPromptlyWithTheWindowClosed) {
  WriteData();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  ExpectFlat(e2e::kTzColour, "TZ.PCX");
  korvel_->Signal(SIGTERM);
  const auto status = korvel_->Wait(3);
  ASSERT_TRUE(status.has_value()) << "still running 3 s after SIGTERM";
  EXPECT_EQ(*status, 128 + SIGTERM);
  EXPECT_EQ(Out().find("Thank you"), std::string::npos) << "a signal is no confirmed quit";
}

TEST_F(WindowTest, SigtermDuringAFlightIsPassedOnAndEndsBoth) {
  WriteData();
  const auto sim = simtest::RunScript(std::string(kToMenu) + "key q\nkey y\n");
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  MoveTo(472, 157);
  Click();
  ASSERT_TRUE(e2e::Eventually(10, [&] { return fixtures::ReadText(work_ / "fly.log").find('\n') != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the log is written whole
  korvel_->Signal(SIGTERM);
  const auto status = korvel_->Wait(3);
  ASSERT_TRUE(status.has_value()) << "still running 3 s after SIGTERM";
  EXPECT_EQ(*status, 128 + SIGTERM);
  std::istringstream log(fixtures::ReadText(work_ / "fly.log"));
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(log, line);
  ASSERT_FALSE(line.empty());
  // Ended: gone, or a zombie left for init to reap.
  const fs::path stat = "/proc/" + line + "/stat";
  EXPECT_TRUE(e2e::Eventually(3, [&] {
    const std::string st = fixtures::ReadText(stat);
    return st.empty() || st.find(") Z ") != std::string::npos;
  })) << "fly is still running: " << fixtures::ReadText(stat);
}

// While fly runs the terminal is fly's, as a shell gives it to a job: it
// reads the keys typed there, and Ctrl+C ends the flight, not the program.
TEST_F(WindowTest, AFlightHasTheTerminalWhileItRuns) {
  WriteData();
  // It waits in the shell's own `read`: a Ctrl+C that meets the shell
  // starting another program is lost in that program's start.
  std::ofstream(work_ / "bin" / "fly") << "#!/bin/sh\nread line\necho \"got:$line\" > '" << (work_ / "fly.log").string()
                                       << "'\nread line\necho interrupted no >> '" << (work_ / "fly.log").string() << "'\n";
  const auto sim = simtest::RunScript(std::string(kToMenu) + "click 472 157\nwait 1\nshot flown\nkey q\nkey y\n");
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  close(slave);  // the program's session opens it as its controlling terminal
  ASSERT_NO_FATAL_FAILURE(
      Start({{"TERM", "xterm"}}, KORVEL_BINARY, {}, [&](e2e::Process::Options& o) { o.terminal = name; }));
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::jthread reader([master](std::stop_token stop) {  // a terminal nobody reads blocks its writers
    char buf[4096];
    while (!stop.stop_requested()) {
      while (read(master, buf, sizeof buf) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  MoveTo(472, 157);
  Click();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(write(master, "hello\n", 6), 6);
  EXPECT_TRUE(e2e::Eventually(10, [&] { return fixtures::ReadText(work_ / "fly.log") == "got:hello\n"; }))
      << fixtures::ReadText(work_ / "fly.log");
  ASSERT_EQ(write(master, "\x03", 1), 1);
  ExpectScreen(Shown(sim.Shot("flown")), "the menu after the flight");
  EXPECT_EQ(fixtures::ReadText(work_ / "fly.log"), "got:hello\n");
  Key("q");
  Key("y");
  EXPECT_EQ(Finish(), 0);
  reader.request_stop();
  reader.join();
  close(master);
}

// A missing picture makes the program beep: 100 Hz for 5 ticks of 18.2 Hz.
TEST_F(WindowTest, FailedPictureSoundsItsTone) {
  WriteData({.tz = false});
  const fs::path raw = work_ / "sound.raw";
  Start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  // The disk driver writes in real time: give the tone time to be written.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Key("space");
  ExpectFlat(e2e::kP011Colour, "P011.PCX");
  Key("space");
  Key("q");
  Key("y");
  ASSERT_EQ(Finish(), 0) << Err();

  // Signed 16-bit mono samples at 44100 Hz: the tone is the stretch that is
  // not silent; its frequency is half its sign changes a second.
  const auto bytes = fixtures::ReadFile(raw);
  std::vector<std::int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_NE(first, s.end()) << "nothing but silence in " << bytes.size() << " bytes";
  const auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; }).base();
  const double seconds = static_cast<double>(last - first) / 44100;
  int crossings = 0;
  for (auto it = first + 1; it != last; ++it) crossings += (*it > 0) != (*(it - 1) > 0);
  EXPECT_NEAR(seconds, 5 / 18.2, 0.01);
  EXPECT_NEAR(crossings / 2.0 / seconds, 100, 3);
}

// This machine has no sound card: SDL's usual driver cannot open a device,
// and the program goes on without sound.
TEST_F(WindowTest, WithoutASoundDeviceTheToneIsSilent) {
  WriteData({.tz = false});
  Start({{"SDL_AUDIODRIVER", std::nullopt}});
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  Key("space");
  ExpectFlat(e2e::kP011Colour, "P011.PCX");
  Key("space");
  Key("q");
  Key("y");
  EXPECT_EQ(Finish(), 0) << Err();
}

// Without a window the text mode is all there is: a fatal error's report in
// a terminal waits for a key typed at the terminal, and the terminal is left
// as it was found.
TEST_F(WindowTest, FatalErrorInATerminalTakesAKeyFromIt) {
  WriteData({.font = false});
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios before{};
  tcgetattr(slave, &before);
  ASSERT_NO_FATAL_FAILURE(Start({{"TERM", "xterm"}}, KORVEL_BINARY, {},
                                [&](e2e::Process::Options& o) { o.stdinFd = o.stdoutFd = o.stderrFd = slave; }));
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string screen;
  auto drain = [&] {
    char buf[4096];
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) screen.append(buf, static_cast<std::size_t>(n));
  };
  ASSERT_TRUE(e2e::Eventually(15, [&] {
    drain();
    return screen.find("Hit any key to return to system") != std::string::npos;
  })) << screen;
  EXPECT_NE(screen.find("\x1b[2J"), std::string::npos) << "the screen is cleared with the terminal's own sequence";
  EXPECT_NE(screen.find("File not found in module KORVEL"), std::string::npos);
  // The report first lets a moment pass and empties the keyboard.
  std::optional<int> status;
  ASSERT_TRUE(e2e::Eventually(15, [&] {
    EXPECT_EQ(write(master, "Z", 1), 1);
    drain();
    return (status = korvel_->Wait(0.2)).has_value();
  }));
  drain();
  EXPECT_EQ(*status, 53);
  // Until the end the typed keys are not echoed over the screen; then the
  // attributes are reset and the cursor shown, with xterm's own sequences,
  // and the echo is back on.
  const auto restored = screen.find("\x1b(B\x1b[m\x1b[?12l\x1b[?25h");
  ASSERT_NE(restored, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(0, restored).find('Z'), std::string::npos) << screen;
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  close(master);
  close(slave);
}

TEST_F(WindowTest, TheInstalledLauncherRunsFromAnyDirectory) {
  // Installed into a folder of its own, with the real data files...
  const fs::path prefix = work_ / "prefix";
  int status = 0;
  const std::string log =
      e2e::Run({"cmake", "--install", KORVEL_BUILD_DIR, "--prefix", prefix.string()}, e2e::Environment({}), &status, 60);
  ASSERT_EQ(status, 0) << log;
  for (const char* file : {"bin/korvel", "bin/korvel-sim", "share/korvel/digital.fnt", "share/korvel/TZ.PCX",
                           "share/korvel/P011.PCX", "share/korvel/P001B.PCX", "share/applications/korvel.desktop",
                           "share/icons/hicolor/64x64/apps/korvel.png"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;

  // ...which the scripted PC shows for the same input.
  for (const char* file : {"digital.fnt", "TZ.PCX", "P011.PCX", "P001B.PCX"})
    fs::copy_file(prefix / "share/korvel" / file, dir_.path() / file);
  const auto sim = simtest::RunScript("wait 1\nshot maker\nmove 50 50\nkey space\nwait 1\nshot title\n"
                                      "key space\nwait 2\nshot menu\nkey q\nwait 0.5\nshot quit\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;

  // Started through the launcher from the root folder, it finds them.
  Start({}, prefix / "bin/korvel", "/");
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  MoveTo(50, 50);
  ExpectScreen(Shown(sim.Shot("maker")), "the maker's picture");
  Key("space");
  ExpectScreen(Shown(sim.Shot("title")), "the title picture");
  Key("space");
  ExpectScreen(Shown(sim.Shot("menu")), "the menu");
  Key("q");
  ExpectScreen(Shown(sim.Shot("quit")), "the quit box");
  Key("y");
  EXPECT_EQ(Finish(), 0) << Err();
  EXPECT_NE(Out().find("Thank you for using the Korvel flightsim\n"), std::string::npos) << Out();
}

TEST(NoDisplay, RefusesAsAPcWithoutSuperVga) {
  fixtures::TempDir dir;
  e2e::WriteWindowFixtures(dir.path());
  e2e::Process::Options o;
  o.argv = {KORVEL_BINARY};
  o.env = e2e::Environment({{"DISPLAY", std::nullopt},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"SDL_VIDEODRIVER", std::nullopt},
                            {"XDG_RUNTIME_DIR", std::nullopt},
                            {"XDG_STATE_HOME", (dir.path() / "state").string()},
                            kLeakRules});
  o.cwd = dir.path();
  o.out = dir.path() / "out.txt";
  o.err = dir.path() / "err.txt";
  e2e::Process korvel(o);
  const auto status = korvel.Wait(20);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  const std::string out = fixtures::ReadText(dir.path() / "out.txt"), err = fixtures::ReadText(dir.path() / "err.txt");
  EXPECT_NE(out.find("Korvel Flightsim"), std::string::npos) << out;
  EXPECT_NE(out.find("Unable to identify video card or it is not a SuperVGA video adapter.\n"), std::string::npos)
      << out;
  // Exactly one line says why, whatever the libraries that look for a
  // display say of their own: that goes into the log.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("korvel: no display to open the window on: ", 0), 0u) << err;
  const std::string log = fixtures::ReadText(dir.path() / "state/korvel/korvel.log");
  EXPECT_NE(log.find("korvel 0.96 started"), std::string::npos) << log;
}

}  // namespace
