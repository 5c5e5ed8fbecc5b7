// The window as a player on a desktop meets it: under a window manager
// (openbox) with a panel, in and out of full screen, made smaller than the
// picture, with its icon, screenshots, options and remembered settings.
#include <gtest/gtest.h>
#include <png.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "e2e/window_test_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr const char* kTitle = "Korvel Flightsim";

// The window tests' scripted-PC screens with the pointer at p in the menu.
std::string MenuWithPointerAt(Point p, const std::string& shot) { return Move(p) + "wait 0.2\nshot " + shot + "\n"; }

// The window's place, size and states, for a failure's message.
std::string Described(const WindowFacts& f) {
  std::ostringstream out;
  out << "the window " << f.width << "x" << f.height << "+" << f.x << "+" << f.y << " [";
  for (const auto& s : f.state) out << s << " ";
  out << "]";
  return out.str();
}

class OpenboxTest : public WindowTest {
 protected:
  Desktop DesktopToUse() const override { return {"1600x1200", 0, false}; }

  // The window's facts once `ready` holds for them.
  WindowFacts FactsWhen(const std::function<bool(const WindowFacts&)>& ready, const std::string& what) {
    WindowFacts last;
    const bool ok = Eventually(10, [&] {
      const auto f = Facts(x_->Display(), window_);
      if (f) last = *f;
      return f && ready(*f);
    });
    EXPECT_TRUE(ok) << what << ": " << Described(last);
    if (ok) LearnSize(last.width, last.height);
    return last;
  }
  // In or out of full screen; out of it, maximised or not.
  WindowFacts FullScreen(bool on) {
    return FactsWhen(
        [&](const WindowFacts& f) {
          return f.Has("FULLSCREEN") == on && (on ? f.width == 1600 && f.height == 1200 : f.height < 1200);
        },
        on ? "full screen" : "out of full screen");
  }
  std::string Settings() const { return fixtures::ReadText(work_ / "config/korvel/korvel.conf"); }
  void Close() {
    ASSERT_TRUE(RequestClose(x_->Display(), window_));
    EXPECT_EQ(Finish(), 0) << Err();
  }
};

// The installed icons' 64-pixel picture as RGB.
std::vector<std::uint8_t> InstalledIcon() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const std::string path = std::string(KORVEL_BUILD_DIR) + "/icons/korvel-64.png";
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (image.width != 64 || !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

struct Opening {
  const char* size;
  int panel;
  int scale;
};
void PrintTo(const Opening& o, std::ostream* os) { *os << o.size << " with a panel of " << o.panel; }

class OpeningSize : public OpenboxTest, public ::testing::WithParamInterface<Opening> {
 protected:
  Desktop DesktopToUse() const override { return {GetParam().size, GetParam().panel, false}; }
};

// The window opens as large as fits above the panel with its frame, in the
// middle of what the panel leaves, with the program's own icon.
TEST_P(OpeningSize, LargestWholeScaleThatFitsTheWorkAreaCentred) {
  WriteData();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  const auto area = WorkArea(x_->Display());
  ASSERT_TRUE(area.has_value());
  const auto [ax, ay, aw, ah] = *area;
  const int scale = GetParam().scale;
  // Left, right, top and bottom gaps between the frame and the work area.
  auto gaps = [&](const WindowFacts& f) {
    return std::array<int, 4>{f.x - f.frameLeft - ax, ax + aw - (f.x + f.width + f.frameRight), f.y - f.frameTop - ay,
                              ay + ah - (f.y + f.height + f.frameBottom)};
  };
  const WindowFacts f = FactsWhen(
      [&](const WindowFacts& now) {
        const auto g = gaps(now);
        return now.frameTop > 0 && std::abs(g[0] - g[1]) <= 1 && std::abs(g[2] - g[3]) <= 1;
      },
      "framed and centred in the work area");
  EXPECT_EQ(f.width, 640 * scale);
  EXPECT_EQ(f.height, 480 * scale);
  for (const int gap : gaps(f)) EXPECT_GE(gap, 0) << "the frame reaches beyond the work area";
  EXPECT_TRUE(640 * (scale + 1) + f.frameLeft + f.frameRight > aw ||
              480 * (scale + 1) + f.frameTop + f.frameBottom > ah)
      << "scale " << scale + 1 << " would fit as well";

  const auto icon = Icon(x_->Display(), window_);
  const auto want = InstalledIcon();
  ASSERT_EQ(want.size(), 64u * 64 * 3);
  ASSERT_EQ(icon.size(), 2u + 64 * 64) << "no 64x64 icon on the window";
  EXPECT_EQ(icon[0], 64u);
  int wrong = 0;
  for (std::size_t i = 0; i < 64 * 64; ++i)
    wrong += (icon[2 + i] & 0xFFFFFF) != (unsigned long)(want[3 * i] << 16 | want[3 * i + 1] << 8 | want[3 * i + 2]);
  EXPECT_EQ(wrong, 0) << "pixels of the window's icon differ from the installed icon's";
  Close();
}

INSTANTIATE_TEST_SUITE_P(Desktops, OpeningSize,
                         ::testing::Values(Opening{"1920x1080", 40, 2}, Opening{"3840x2160", 48, 4},
                                           // 960 rows would fit, but not with the title bar
                                           Opening{"1280x970", 0, 1}),
                         [](const ::testing::TestParamInfo<Opening>& p) { return std::string(p.param.size); });

// The window keeps its minimum size; its scale is remembered; --scale wins
// over what is remembered and is not written back.
TEST_F(OpenboxTest, TheScaleIsRememberedAndTheOptionWins) {
  WriteData();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  EXPECT_EQ(scale_, 2);
  ASSERT_EQ(Xdo({"windowsize", window_, "600", "400"}), 0);
  FactsWhen([](const WindowFacts& f) { return f.width == 640 && f.height == 480; }, "at its minimum size");
  EXPECT_TRUE(Eventually(5, [&] { return Settings().find("scale = 1\n") != std::string::npos; })) << Settings();
  Close();

  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  EXPECT_EQ(scale_, 1) << "the remembered scale";
  Close();

  args_ = {"--scale", "2"};
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  EXPECT_EQ(scale_, 2) << "the option";
  Close();
  EXPECT_NE(Settings().find("scale = 1\n"), std::string::npos) << Settings();
}

class FullScreenTest : public OpenboxTest {
 protected:
  // Held down, a key repeats.
  Desktop DesktopToUse() const override { return {"1600x1200", 0, true}; }
};

// Alt+Enter switches once a press, keeps the pointer on its pixel, follows
// the window manager's own changes and gives a maximised window back
// maximised; full screen is remembered.
TEST_F(FullScreenTest, AltEnterWithoutSurprises) {
  WriteData();
  const auto sim = simtest::RunScript(kToMenu + MenuWithPointerAt(kAbout, "about"));
  const RgbScreen about = Shown(sim.Shot("about"));

  // The system pointer comes to show the middle of the picture's pixel p.
  auto expectPointerOn = [&](Point p, const WindowFacts& f) {
    const auto at = WindowPixel(p.x, p.y);
    std::array<int, 2> pointer{};
    EXPECT_TRUE(Eventually(5,
                           [&] {
                             pointer = Pointer(x_->Display()).value_or(pointer);
                             return pointer == std::array<int, 2>{f.x + at[0], f.y + at[1]};
                           }))
        << "the system pointer is at " << pointer[0] << "," << pointer[1] << ", not on " << At(p);
  };

  args_ = {"--fullscreen"};
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow(true));
  FullScreen(true);
  ExpectFlat(kTzColour, "TZ.PCX in full screen");
  MoveTo(kIntroPointer);
  // Alt+Enter is not the program's: the picture does not give way to the
  // next. The window opened in full screen is placed in the middle now.
  Key("alt+Return");
  const WindowFacts placed = FactsWhen(
      [](const WindowFacts& f) {
        const int left = f.x - f.frameLeft, right = 1600 - (f.x + f.width + f.frameRight);
        const int top = f.y - f.frameTop, bottom = 1200 - (f.y + f.height + f.frameBottom);
        return !f.Has("FULLSCREEN") && f.frameTop > 0 && std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1;
      },
      "in the middle out of full screen");
  EXPECT_EQ(scale_, 2);
  expectPointerOn(kIntroPointer, placed);
  ExpectFlat(kTzColour, "TZ.PCX after Alt+Enter");
  EXPECT_NE(Settings().find("fullscreen = no\n"), std::string::npos) << Settings();

  PastThePictures(Shown(sim.Shot("menu")));
  // Into full screen and back with the pointer resting on ABOUT: the system
  // pointer is moved along, the drawn one stays.
  MoveTo(kAbout);
  ExpectScreen(about, "the pointer on ABOUT");
  for (const bool on : {true, false}) {
    Key("alt+Return");
    expectPointerOn(kAbout, FullScreen(on));
    ExpectScreen(about, on ? "the pointer on ABOUT in full screen" : "the pointer on ABOUT back in the window");
  }

  // Held down for a second and a half: one switch, not one a repeat.
  ASSERT_EQ(Xdo({"keydown", "alt+Return"}), 0);
  int switches = 0;
  bool full = false;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
       std::chrono::steady_clock::now() < end;) {
    if (const auto f = Facts(x_->Display(), window_); f && f->Has("FULLSCREEN") != full) {
      full = !full;
      ++switches;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(Xdo({"keyup", "alt+Return"}), 0);
  EXPECT_EQ(switches, 1);
  FullScreen(true);

  // The window manager leaves full screen, then enters it, on its own: one
  // Alt+Enter afterwards switches all the same.
  ASSERT_TRUE(ChangeWmState(x_->Display(), window_, false, "FULLSCREEN"));
  FullScreen(false);
  Key("alt+Return");
  FullScreen(true);
  Key("alt+Return");
  FullScreen(false);
  ASSERT_TRUE(ChangeWmState(x_->Display(), window_, true, "FULLSCREEN"));
  FullScreen(true);
  Key("alt+Return");
  FullScreen(false);

  // Maximised, then full screen and back: maximised again.
  ASSERT_TRUE(ChangeWmState(x_->Display(), window_, true, "MAXIMIZED_VERT", "MAXIMIZED_HORZ"));
  FactsWhen([](const WindowFacts& f) { return f.Has("MAXIMIZED_VERT") && f.Has("MAXIMIZED_HORZ"); }, "maximised");
  Key("alt+Return");
  FullScreen(true);
  Key("alt+Return");
  FactsWhen(
      [](const WindowFacts& f) {
        return !f.Has("FULLSCREEN") && f.Has("MAXIMIZED_VERT") && f.Has("MAXIMIZED_HORZ") && f.height > 960;
      },
      "maximised again");

  // Left in full screen, it starts in full screen next time.
  Key("alt+Return");
  FullScreen(true);
  EXPECT_TRUE(Eventually(5, [&] { return Settings().find("fullscreen = yes\n") != std::string::npos; })) << Settings();
  Close();
  args_.clear();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow(true));
  FullScreen(true);
  Close();
}

// The kit's arrow as these tests know it: '0' the outline, 'F' the inside,
// the hot spot at column 1 of row 2.
// clang-format off
constexpr int kArrowHotX = 1, kArrowHotY = 2;
constexpr std::array<const char*, 24> kArrow = {
    "................", "................", ".0..............", ".00.............",
    ".0F0............", ".0FF0...........", ".0FFF0..........", ".0FFFF0.........",
    ".0FFFFF0........", ".0FFFFFF0.......", ".0FFFFFFF0......", ".0FFFFFFFF0.....",
    ".0FFFFFFFFF0....", ".0FFFFFFFFFF0...", ".0FFFFFF00000...", ".0FFF0FF0.......",
    ".0FF0.0FF0......", ".0F0..0FF0......", ".00....0FF0.....", ".0.....0FF0.....",
    "........0FF0....", "........0FF0....", ".........00.....", "................"};
// clang-format on

// Every place on the screen where the arrow shows, its outline in `outline`
// and its inside in `inside`: the hot spots of the drawn pointer.
std::vector<Point> ArrowsOn(const RgbScreen& s, std::uint32_t outline, std::uint32_t inside) {
  std::vector<Point> found;
  if (s.size() != static_cast<std::size_t>(kW * kH)) return found;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The hot spot is on the outline: most places are passed over here.
      if (s[static_cast<std::size_t>(y) * kW + x] != outline) continue;
      bool all = true;
      int seen = 0;
      for (int r = 0; r < static_cast<int>(kArrow.size()) && all; ++r)
        for (int c = 0; kArrow[r][c] != '\0' && all; ++c) {
          const int px = x - kArrowHotX + c, py = y - kArrowHotY + r;
          if (kArrow[r][c] == '.' || px < 0 || py < 0 || px >= kW || py >= kH) continue;
          all = s[static_cast<std::size_t>(py) * kW + px] == (kArrow[r][c] == '0' ? outline : inside);
          ++seen;
        }
      if (all && seen >= 20) found.push_back(PointAt(x, y));
    }
  return found;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The pointer in the menu while the window is switched, moved and resized,
// by the program and by the window manager: the drawn pointer read from the
// screen, the system pointer from the X server.
class PointerTest : public OpenboxTest {
 protected:
  struct Reading {
    WindowFacts facts;
    std::array<int, 2> screen{};  // the system pointer on the screen
    Point under;                  // the picture's pixel under it
    std::vector<Point> drawn;     // where the drawn pointer shows
  };

  // The menu reached, and the drawn pointer's colours there learnt.
  void ReachTheMenu() {
    WriteData();
    const auto sim = simtest::RunScript(kToMenu);
    const auto& menu = sim.Shot("menu");
    ASSERT_EQ(menu.colours.size(), 768u);
    std::array<std::uint8_t, 768> palette{};
    std::copy(menu.colours.begin(), menu.colours.end(), palette.begin());
    outline_ = PaletteColour(palette, 0);
    inside_ = PaletteColour(palette, 15);
    Start();
    ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(menu)));
  }

  // A reading whose window could not be read shows no drawn pointer.
  Reading Read() {
    Reading r;
    r.facts = Facts(x_->Display(), window_).value_or(WindowFacts{});
    if (r.facts.width < kW || r.facts.height < kH) return r;
    LearnSize(r.facts.width, r.facts.height);
    r.screen = Pointer(x_->Display()).value_or(r.screen);
    r.under = PointAt(FloorDiv(r.screen[0] - r.facts.x - origin_[0], scale_),
                      FloorDiv(r.screen[1] - r.facts.y - origin_[1], scale_));
    r.drawn = ArrowsOn(Grab(), outline_, inside_);
    return r;
  }

  static std::string Describe(const Reading& r) {
    std::ostringstream out;
    out << Described(r.facts) << ", the system pointer at " << r.screen[0] << "," << r.screen[1] << " over "
        << At(r.under) << ", the drawn pointer at";
    for (const Point p : r.drawn) out << " " << At(p);
    if (r.drawn.empty()) out << " no place found";
    return out.str();
  }

  // Once the window has settled (two readings alike), the drawn pointer on
  // the pixel under the system pointer; that pixel.
  Point ExpectPointersAgree(const std::string& what) {
    Reading last, previous;
    const bool ok = Eventually(10, [&] {
      previous = std::exchange(last, Read());
      auto agree = [](const Reading& r) { return r.drawn.size() == 1 && At(r.drawn[0]) == At(r.under); };
      return agree(last) && agree(previous) && At(last.under) == At(previous.under) && last.screen == previous.screen &&
             last.facts.x == previous.facts.x && last.facts.y == previous.facts.y &&
             last.facts.width == previous.facts.width && last.facts.height == previous.facts.height;
    });
    EXPECT_TRUE(ok) << what << ": " << Describe(last);
    return last.under;
  }

  // Alt+Enter; with `slow`, the window manager takes 0.4 s to act on it,
  // longer than SDL waits for it.
  void AltEnter(bool slow) {
    if (slow) wm_->Signal(SIGSTOP);
    Key("alt+Return");
    if (slow) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      wm_->Signal(SIGCONT);
    }
  }
  // The window's frame moved to x, y.
  void MoveWindow(int x, int y, const std::string& what = "moved") {
    ASSERT_EQ(Xdo({"windowmove", window_, std::to_string(x), std::to_string(y)}), 0);
    FactsWhen([&](const WindowFacts& f) { return f.x - f.frameLeft == x && f.y - f.frameTop == y; }, what);
  }
  void SizeWindow(int w, int h) {
    ASSERT_EQ(Xdo({"windowsize", window_, std::to_string(w), std::to_string(h)}), 0);
    FactsWhen([&](const WindowFacts& f) { return f.width == w && f.height == h; }, "resized");
  }
  WindowFacts Maximised(bool on) {
    return FactsWhen(
        [&](const WindowFacts& f) {
          return !f.Has("FULLSCREEN") && f.Has("MAXIMIZED_VERT") == on && f.Has("MAXIMIZED_HORZ") == on &&
                 (f.width == 1600) == on;
        },
        on ? "maximised" : "no longer maximised");
  }

  std::uint32_t outline_ = 0, inside_ = 0;
};

struct SwitchCase {
  const char* name;
  bool maximised;           // or a plain window at `at`, `size` (content) when given
  std::array<int, 2> at{};  // where xdotool puts the window's frame
  std::array<int, 2> size{};
  bool managerFirst;  // full screen reached by the window manager's request, or else by Alt+Enter
  bool slow;          // the window manager acts only after SDL has stopped waiting for it
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PointerAcrossASwitch : public PointerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Into full screen and out with Alt+Enter: the pointer that the window
// manager's switch moved over another pixel is drawn there, and Alt+Enter
// keeps it on its pixel, however slow the window manager is.
TEST_P(PointerAcrossASwitch, StaysOnThePixelUnderTheSystemPointer) {
  const SwitchCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
  if (c.maximised) {
    ASSERT_TRUE(ChangeWmState(x_->Display(), window_, true, "MAXIMIZED_VERT", "MAXIMIZED_HORZ"));
    Maximised(true);
  } else {
    if (c.size[0] != 0) {
      ASSERT_NO_FATAL_FAILURE(SizeWindow(c.size[0], c.size[1]));
    }
    ASSERT_NO_FATAL_FAILURE(MoveWindow(c.at[0], c.at[1]));
  }
  MoveTo(kAbout);
  EXPECT_EQ(At(ExpectPointersAgree("placed")), At(kAbout));

  if (c.managerFirst) ASSERT_TRUE(ChangeWmState(x_->Display(), window_, true, "FULLSCREEN"));
  else AltEnter(c.slow);
  FullScreen(true);
  const Point full = ExpectPointersAgree("in full screen");
  if (!c.managerFirst) {
    EXPECT_EQ(At(full), At(kAbout)) << "Alt+Enter moved the pointer off its pixel";
  }

  AltEnter(c.slow);
  if (c.maximised) Maximised(true);
  else FullScreen(false);
  EXPECT_EQ(At(ExpectPointersAgree("back out of full screen")), At(full))
      << "Alt+Enter moved the pointer off its pixel";
  Close();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PointerAcrossASwitch,
    ::testing::Values(SwitchCase{"ManagerFullScreenFromAPlainWindow", false, {300, 60}, {}, true, false},
                      SwitchCase{"ManagerFullScreenFromAMaximisedWindow", true, {}, {}, true, false},
                      SwitchCase{"AltEnterFromAPlainWindow", false, {300, 60}, {}, false, false},
                      SwitchCase{"AltEnterWhileTheManagerIsSlow", false, {82, 240}, {869, 777}, false, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

// Switches, maximising, moves and resizes by both sides in a random order:
// after each, the drawn pointer is on the pixel under the system pointer,
// and after Alt+Enter on the pixel it was on before.
TEST_F(PointerTest, FollowsEveryChangeOfTheWindowWhoeverMakesIt) {
  ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
  std::mt19937 random(19);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Every window below keeps its scale-2 picture on the screen and over
  // this part of it, so the system pointer there is over the picture.
  auto pointerHome = [&] {
    ASSERT_EQ(Xdo({"mousemove", std::to_string(pick(440, 1160)), std::to_string(pick(420, 780))}), 0);
  };
  pointerHome();
  Point on = ExpectPointersAgree("to begin with");
  std::string steps;
  for (int step = 0; step < 36 && !HasFailure(); ++step) {
    const WindowFacts now = Facts(x_->Display(), window_).value_or(WindowFacts{});
    const bool full = now.Has("FULLSCREEN"), maximised = now.Has("MAXIMIZED_VERT");
    const int what = pick(0, 5);
    if (what <= 1) {
      const bool slow = what == 1;
      steps += slow ? "Alt+Enter (slow manager); " : "Alt+Enter; ";
      AltEnter(slow);
      FullScreen(!full);
      const Point after = ExpectPointersAgree(steps);
      EXPECT_EQ(At(after), At(on)) << steps << "Alt+Enter moved the pointer off its pixel";
      on = after;
    } else if (what == 2) {
      steps += full ? "the manager leaves full screen; " : "the manager enters full screen; ";
      ASSERT_TRUE(ChangeWmState(x_->Display(), window_, !full, "FULLSCREEN"));
      FullScreen(!full);
      on = ExpectPointersAgree(steps);
    } else if (what == 3 && !full) {
      steps += maximised ? "unmaximised; " : "maximised; ";
      ASSERT_TRUE(ChangeWmState(x_->Display(), window_, !maximised, "MAXIMIZED_VERT", "MAXIMIZED_HORZ"));
      Maximised(!maximised);
      on = ExpectPointersAgree(steps);
    } else if (what == 4 && !full && !maximised) {
      // Content of at least 1280x960, all of it on the 1600x1200 screen.
      const int frameW = now.frameLeft + now.frameRight, frameH = now.frameTop + now.frameBottom;
      const int w = pick(1280, 1600 - frameW), h = pick(960, 1200 - frameH);
      const int x = pick(0, 1600 - w - frameW), y = pick(0, 1200 - h - frameH);
      steps += "to " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y) +
               "; ";
      ASSERT_NO_FATAL_FAILURE(SizeWindow(w, h));
      ASSERT_NO_FATAL_FAILURE(MoveWindow(x, y, steps));
      on = ExpectPointersAgree(steps);
    } else {
      steps += "the pointer moved; ";
      pointerHome();
      on = ExpectPointersAgree(steps);
    }
    // Alt+Enter carries the pointer along with the picture: bring it back
    // where every window has the picture.
    if (const auto at = Pointer(x_->Display());
        at && ((*at)[0] < 440 || (*at)[0] > 1160 || (*at)[1] < 420 || (*at)[1] > 780)) {
      steps += "the pointer brought back; ";
      pointerHome();
      on = ExpectPointersAgree(steps);
    }
  }
  Close();
}

// Without a window manager nothing keeps the window from being made smaller
// than the picture: the picture is scaled down, whole, and the pointer still
// reaches its corners (seen in screenshots, which show the pointer).
TEST_F(WindowTest, ASmallerWindowShowsThePictureWholeAndThePointerReachesItsCorners) {
  WriteData();
  const auto sim = simtest::RunScript(kToMenu + MenuWithPointerAt({0, 0}, "first") +
                                      MenuWithPointerAt({639, 479}, "last"));
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  // 600x450: the picture fills the window at 15/16 of its size.
  ASSERT_EQ(Xdo({"windowsize", window_, "600", "450"}), 0);
  const RgbScreen menu = Shown(sim.Shot("menu"));
  // The window's corner pixels show the picture's corner pixels (or their
  // neighbours, as scaling down may pick).
  auto near = [&](std::uint32_t colour, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = std::clamp(x + dx, 0, 639), py = std::clamp(y + dy, 0, 479);
        if (menu[py * 640 + px] == colour) return true;
      }
    return false;
  };
  std::optional<Image> img;
  EXPECT_TRUE(Eventually(10, [&] {
    img = Screenshot(x_->Display(), window_, work_);
    return img && img->width == 600 && img->height == 450 && near(img->At(0, 0), 0, 0) &&
           near(img->At(599, 0), 639, 0) && near(img->At(0, 449), 0, 479) && near(img->At(599, 449), 639, 479);
  })) << "the picture's corners are not in the window's corners";

  for (const auto& [x, y, shot] : {std::tuple{0, 0, "first"}, {599, 449, "last"}}) {
    ASSERT_EQ(Xdo({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto png = fixtures::ReadIndexedPng(Shoot());
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(fixtures::SamePixels(png->pixels, sim.Shot(shot).pixels, kW))
        << "the pointer is not at the " << shot << " pixel";
  }
  ASSERT_TRUE(RequestClose(x_->Display(), window_));
  EXPECT_EQ(Finish(), 0);
}

// Ctrl+F5 saves the screen as shown, pointer included, with its exact
// colours, says so in the title for a few seconds, and is not the program's
// key; where the file cannot be written the title and the log say so.
TEST_F(WindowTest, CtrlF5SavesTheScreenAsShown) {
  WriteData();
  const auto sim = simtest::RunScript("wait 1\nshot maker\n" + kToMenu + MenuWithPointerAt(kAction, "hover"));
  Start();
  ASSERT_NO_FATAL_FAILURE(AtTheFirstPicture());
  const fs::path shots = work_ / "home/Pictures/korvel";
  const fs::path first = Shoot();
  ASSERT_EQ(first.parent_path(), shots);
  EXPECT_EQ(first.filename().string().rfind("korvel-", 0), 0u) << first;
  EXPECT_EQ(first.filename().string().size(), std::string("korvel-YYYYMMDD-HHMMSS.png").size()) << first;
  EXPECT_TRUE(Eventually(5, [&] {
    const auto f = Facts(x_->Display(), window_);
    return f && f->title == std::string(kTitle) + " - saved " + first.filename().string();
  })) << Facts(x_->Display(), window_).value_or(WindowFacts{}).title;
  // Still the first picture: a key for the program would have ended it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(fixtures::SamePixels(Grab(), RgbScreen(640 * 480, Rgb(kTzColour)), kW));
  const auto maker = fixtures::ReadIndexedPng(first);
  ASSERT_TRUE(maker.has_value());
  EXPECT_TRUE(fixtures::SamePixels(maker->pixels, sim.Shot("maker").pixels, kW));

  PastThePictures(Shown(sim.Shot("menu")));
  MoveTo(kAction);
  ExpectScreen(Shown(sim.Shot("hover")), "ACTION under the pointer");
  Key("ctrl+F5");
  const auto hover = fixtures::ReadIndexedPng(Shoot());
  EXPECT_EQ(FilesIn(shots).size(), 3u) << "a shot was lost or overwritten";
  ASSERT_TRUE(hover.has_value());
  EXPECT_EQ(hover->width, 640);
  EXPECT_TRUE(fixtures::SamePixels(hover->pixels, sim.Shot("hover").pixels, kW));
  const auto& colours = sim.Shot("hover").colours;
  ASSERT_EQ(hover->palette.size(), colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i)
    ASSERT_EQ(hover->palette[i], (colours[i] << 2) | (colours[i] >> 4)) << "palette byte " << i;
  EXPECT_TRUE(Eventually(6, [&] {
    const auto f = Facts(x_->Display(), window_);
    return f && f->title == kTitle;
  })) << "the title did not come back";

  fs::remove_all(shots);
  fixtures::WriteFile(shots, {0});
  Key("ctrl+F5");
  EXPECT_TRUE(Eventually(5, [&] {
    const auto f = Facts(x_->Display(), window_);
    return f && f->title == std::string(kTitle) + " - the screenshot could not be saved";
  }));
  EXPECT_NE(fixtures::ReadText(work_ / "state/korvel/korvel.log").find("cannot save a screenshot in "),
            std::string::npos);
  ASSERT_TRUE(RequestClose(x_->Display(), window_));
  EXPECT_EQ(Finish(), 0);
}

// A damaged settings file: the defaults, one line in the log, nothing on the
// text screen.
TEST_F(WindowTest, ADamagedSettingsFileGivesTheDefaults) {
  WriteData();
  fs::create_directories(work_ / "config/korvel");
  fixtures::WriteFile(work_ / "config/korvel/korvel.conf", {'s', 'c', 'a', 'l', 'e', '=', 0xFF, '\n'});
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  EXPECT_EQ(scale_, 2);
  ASSERT_TRUE(RequestClose(x_->Display(), window_));
  EXPECT_EQ(Finish(), 0);
  const std::string log = fixtures::ReadText(work_ / "state/korvel/korvel.log");
  EXPECT_NE(log.find("korvel.conf is damaged (line 1 is not understood); the defaults hold\n"), std::string::npos)
      << log;
  EXPECT_EQ(Out().find("korvel.conf"), std::string::npos) << Out();
  EXPECT_EQ(Err(), "");
}

// The command line is read before anything else happens: what it asks for
// or what is wrong with it goes to the player, and nothing else is done.
TEST(CommandLine, AnsweredBeforeAnythingElse) {
  fixtures::TempDir dir;
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--bogus"}, 2, "", "korvel: unrecognized option '--bogus'\nTry 'korvel --help'.\n"},
      {{"--scale", "0"},
       2,
       "",
       "korvel: invalid scale '0': a whole number from 1 to 32 is wanted\nTry 'korvel --help'.\n"},
      {{"--version"}, 0, "korvel (Korvel Flightsim) 0.96\n", ""},
      {{"--help"}, 0, "Usage: korvel [OPTION]...\n", ""},
  };
  for (const auto& c : cases) {
    Process::Options o;
    o.argv = {KORVEL_BINARY};
    o.argv.insert(o.argv.end(), c.args.begin(), c.args.end());
    o.env = Environment({{"DISPLAY", std::nullopt},
                         {"XDG_STATE_HOME", (dir.path() / "state").string()},
                         {"XDG_CONFIG_HOME", (dir.path() / "config").string()},
                         kLeakRules});
    o.cwd = dir.path();
    o.out = dir.path() / "out.txt";
    o.err = dir.path() / "err.txt";
    Process korvel(o);
    EXPECT_EQ(korvel.Wait(10), c.status) << c.args[0];
    const std::string out = fixtures::ReadText(dir.path() / "out.txt");
    EXPECT_EQ(out.substr(0, std::string(c.out).size()), c.out) << c.args[0];
    if (c.status != 0) {
      EXPECT_EQ(out, "");
    }
    EXPECT_EQ(fixtures::ReadText(dir.path() / "err.txt"), c.err) << c.args[0];
    EXPECT_FALSE(fs::exists(dir.path() / "state")) << "the log was started for " << c.args[0];
  }
}

}  // namespace
