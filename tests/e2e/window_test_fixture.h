// The real program in a real X server, used as a person would use it:
// what the window tests share. xdotool types and clicks, screenshots are
// compared pixel by pixel with the screens the scripted PC shows for the
// same data and the same input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/window_fixtures.h"
#include "e2e/xharness.h"
#include "support/fixtures.h"
#include "support/same_pixels.h"
#include "support/screen_points.h"
#include "support/sim.h"

namespace e2e {

namespace fs = std::filesystem;
using namespace points;
using RgbScreen = std::vector<std::uint32_t>;  // 640x480 RGB

constexpr int kW = 640, kH = 480;
// Where the pointer rests through the intro.
inline constexpr Point kIntroPointer{50, 50};

inline std::uint32_t Expand(std::uint8_t v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); }
inline std::uint32_t Rgb(Rgb6 c) { return Expand(c[0]) << 16 | Expand(c[1]) << 8 | Expand(c[2]); }
inline std::uint32_t PaletteColour(const std::array<std::uint8_t, 768>& p, int k) {
  return Rgb({p[3 * k], p[3 * k + 1], p[3 * k + 2]});
}

// A captured screen of the scripted PC as it shows on a display.
inline RgbScreen Shown(const hosts::scripted::Capture& c) {
  RgbScreen s(kW * kH);
  if (c.pixels.size() != s.size() || c.colours.size() != 768) return {};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t k = c.pixels[i];
    s[i] = Rgb({c.colours[3 * k], c.colours[3 * k + 1], c.colours[3 * k + 2]});
  }
  return s;
}

// In the sanitizer build the leak check stays off for the real program: the
// graphics libraries that SDL loads and unloads leave memory that cannot be
// told from ours (their code is gone when the report is made). The kit and
// the program are leak-checked by the other tests; every other check of
// the sanitizers stays on here.
inline const std::pair<std::string, std::optional<std::string>> kLeakRules{"ASAN_OPTIONS", "detect_leaks=0"};

// The real program in a folder of its own with the test's data files and a
// `fly` on PATH that records how it was started.
class WindowTest : public ::testing::Test {
 protected:
  // The screen the test runs on; with a panel, openbox manages the windows
  // and keeps that many rows at the bottom free.
  struct Desktop {
    std::string size = "1600x1200";
    std::optional<int> panel;
    bool autoRepeat = false;
  };
  virtual Desktop DesktopToUse() const { return {}; }

  void SetUp() override {
    const Desktop desktop = DesktopToUse();
    std::string missing;
    if (!Available({"Xvfb", "xdotool", "xwd", "/usr/bin/convert"}, &missing) ||
        (desktop.panel && !Available({"openbox"}, &missing)))
      GTEST_SKIP() << missing << " is missing: scripts/setup.sh test installs it";
    work_ = dir_.path() / "work";
    fs::create_directories(work_ / "bin");
    x_.emplace(desktop.size, desktop.autoRepeat);
    ASSERT_TRUE(x_->Ok()) << x_->Why();
    if (desktop.panel) {
      wm_.emplace(x_->Display(), *desktop.panel, work_);
      ASSERT_TRUE(wm_->Ok()) << wm_->Why();
    }
    const fs::path fly = work_ / "bin" / "fly";
    std::ofstream(fly) << "#!/bin/sh\n"
                       << "printf '%s\\n' \"$*\" \"$(pwd)\" \"$KORVEL_E2E_MARK\" $$ > '" << (work_ / "fly.log").string()
                       << "'\n"
                       << "i=0; while [ ! -e '" << (work_ / "land").string()
                       << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    fs::permissions(fly, fs::perms::owner_all);
  }

  // The data files go into the program's folder, which is also the current
  // directory of the scripted PC.
  void WriteData(FixtureFiles which = {}) { WriteWindowFixtures(dir_.path(), which); }

  // Starts `program` (the built korvel unless given) in `cwd` (the data
  // folder unless given); `tweak` may change the options last, e.g. to give
  // it a terminal.
  void Start(const EnvChanges& extra = {}, const fs::path& program = KORVEL_BINARY, const fs::path& cwd = {},
             const std::function<void(Process::Options&)>& tweak = {}) {
    const char* path = std::getenv("PATH");
    EnvChanges env = {{"DISPLAY", x_->Display()},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"SDL_VIDEODRIVER", std::nullopt},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"PATH", (work_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
                      {"KORVEL_E2E_MARK", "inherited"},
                      {"HOME", (work_ / "home").string()},
                      {"XDG_STATE_HOME", (work_ / "state").string()},
                      {"XDG_CONFIG_HOME", (work_ / "config").string()},
                      kLeakRules};
    for (const auto& [k, v] : extra) env[k] = v;
    Process::Options o;
    o.argv = {program.string()};
    o.argv.insert(o.argv.end(), args_.begin(), args_.end());
    o.env = Environment(env);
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
    e2e::Run(argv, Environment({{"DISPLAY", x_->Display()}}), &status);
    return status;
  }

  // Waits for the program's window and learns its scale. A window just
  // created can be seen before it has its size: wait for a whole multiple
  // of 640x480, unless any size will do (full screen).
  void FindWindow(bool anySize = false) {
    const auto env = Environment({{"DISPLAY", x_->Display()}});
    int w = 0, h = 0;
    const bool found = Eventually(20, [&] {
      window_ = e2e::Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(korvel_->Pid())}, env);
      window_ = window_.substr(0, window_.find('\n'));
      if (window_.empty()) return false;
      std::istringstream geometry(e2e::Run({"xdotool", "getwindowgeometry", "--shell", window_}, env));
      w = h = 0;
      for (std::string line; std::getline(geometry, line);) {
        if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
      }
      return anySize ? w >= kW && h >= kH : w >= kW && w % kW == 0 && h == w / kW * kH;
    });
    ASSERT_TRUE(found) << "no window of a whole multiple of 640x480 on " << x_->Display() << " (last seen " << w << "x"
                       << h << "); the program said: " << Out() << Err();
    LearnSize(w, h);
  }

  // In a window of w x h the picture is at the largest whole scale that
  // fits, in the middle.
  void LearnSize(int w, int h) {
    scale_ = std::min(w / kW, h / kH);
    origin_ = {(w - kW * scale_) / 2, (h - kH * scale_) / 2};
  }

  // The window pixel that shows the middle of the picture's pixel (x, y).
  std::array<int, 2> WindowPixel(int x, int y) const {
    return {origin_[0] + x * scale_ + scale_ / 2, origin_[1] + y * scale_ + scale_ / 2};
  }

  // Moves the pointer to the middle of the window pixels that show (x, y).
  void MoveTo(int x, int y) {
    const auto at = WindowPixel(x, y);
    ASSERT_EQ(Xdo({"mousemove", "--window", window_, std::to_string(at[0]), std::to_string(at[1])}), 0);
  }
  void MoveTo(Point p) { MoveTo(p.x, p.y); }
  void Key(const std::string& key) { ASSERT_EQ(Xdo({"key", key}), 0); }
  void Click() { ASSERT_EQ(Xdo({"click", "1"}), 0); }

  // The program's 640x480 screen as the window shows it.
  RgbScreen Grab() {
    const auto img = Screenshot(x_->Display(), window_, work_);
    if (!img || img->width < kW * scale_ + origin_[0] || img->height < kH * scale_ + origin_[1]) return {};
    RgbScreen s(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const auto at = WindowPixel(x, y);
        s[y * kW + x] = img->At(at[0], at[1]);
      }
    return s;
  }

  // The window comes to show `want` (it follows input within a frame or so,
  // but fades and a loaded machine take longer).
  void ExpectScreen(const RgbScreen& want, const std::string& what) {
    std::string diff;
    const bool ok = Eventually(10, [&] {
      diff = fixtures::Differences<std::uint32_t>(Grab(), want, kW);
      return diff.empty();
    });
    EXPECT_TRUE(ok) << what << ": " << diff;
  }
  void ExpectFlat(Rgb6 colour, const std::string& what) { ExpectScreen(RgbScreen(kW * kH, Rgb(colour)), what); }

  // Through the intro with a key for each picture, the pointer at kIntroPointer;
  // kToMenu is the same input for the scripted PC.
  void ReachMenu(const RgbScreen& menu) {
    AtTheFirstPicture();
    PastThePictures(menu);
  }
  // The window found, showing the maker's picture, the pointer at kIntroPointer.
  void AtTheFirstPicture() {
    FindWindow();
    MoveTo(kIntroPointer);
    ExpectFlat(kTzColour, "TZ.PCX");
  }
  // From the maker's picture to the menu, with a key for each picture.
  void PastThePictures(const RgbScreen& menu) {
    Key("space");
    ExpectFlat(kP011Colour, "P011.PCX");
    Key("space");
    ExpectScreen(menu, "the menu");
  }

  // Ctrl+F5, and the screenshot it saved in the pictures folder.
  fs::path Shoot() {
    const fs::path dir = work_ / "home/Pictures/korvel";
    const auto before = FilesIn(dir);
    Key("ctrl+F5");
    fs::path made;
    Eventually(5, [&] {
      for (const auto& f : FilesIn(dir))
        if (before.count(f) == 0) made = f;
      return !made.empty();
    });
    return made;
  }
  // The files a player would see: not the hidden temporary one a screenshot
  // is written into before it is renamed.
  static std::set<fs::path> FilesIn(const fs::path& dir) {
    std::set<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().filename().string().rfind('.', 0) != 0) files.insert(e.path());
    return files;
  }

  int Finish() {
    const auto status = korvel_->Wait(20);
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  fixtures::TempDir dir_;
  fs::path work_;
  std::optional<XServer> x_;
  std::optional<WindowManager> wm_;
  std::vector<std::string> args_;  // korvel's command line
  std::optional<Process> korvel_;
  std::string window_;
  int scale_ = 1;
  std::array<int, 2> origin_{0, 0};  // where the picture starts in the window
};

// Long enough for the program, left alone where only input can change what
// it does, to wait for input alone (it does after a second without any).
inline void LeaveAlone() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

// The input that ReachMenu gives the window, for the scripted PC.
inline const std::string kToMenu = "wait 1\n" + Move(kIntroPointer) +
                                   "key space\nwait 1\nkey space\nwait 2\nshot menu\n";

}  // namespace e2e
