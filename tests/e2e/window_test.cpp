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

#include "e2e/window_test_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

TEST_F(WindowTest, ReportIntroMenuAboutAndQuit) {
  WriteData();
  // The window's mouse: a PS/2 mouse with three buttons, as the real machine reports it.
  const auto sim = simtest::RunScript("mouse 3 8 20 4 0\n" + kToMenu + Move(kAction) + "wait 0.2\nshot hover\n" +
                                      points::Click(kAbout) + "wait 0.5\nshot about\n" + points::Click(kAboutOk) +
                                      "wait 0.5\nshot back\n"
                                      "key q\nwait 0.5\nshot quit\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;
  const auto& menu = sim.Shot("menu");
  const auto& hover = sim.Shot("hover");

  // What the screens must show, told directly: the background's own colours
  // around the menu, the panel filled with colour 240, ACTION's caption
  // drawn in 0 and, under the pointer, in 171.
  const auto background = e2e::MenuBackground();
  const RgbScreen menuScreen = Shown(menu);
  ASSERT_EQ(menuScreen.size(), std::size_t{kW * kH});
  for (const auto& [x, y] : {std::pair{5, 400}, {300, 100}, {600, 20}, {630, 470}})
    EXPECT_EQ(menuScreen[y * kW + x], PaletteColour(background.palette, (x + 3 * y) & 0xFF)) << x << "," << y;
  EXPECT_EQ(menuScreen[140 * kW + 410], PaletteColour(background.palette, 240));
  auto count = [](const hosts::scripted::Capture& c, int index) {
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

  // Each screen is left alone first, so that the input wakes a program
  // that waits for it.
  LeaveAlone();
  MoveTo(kAction);
  ExpectScreen(Shown(hover), "ACTION under the pointer");
  MoveTo(kAbout);
  Click();
  ExpectScreen(Shown(sim.Shot("about")), "the about box");
  LeaveAlone();
  MoveTo(kAboutOk);
  Click();
  ExpectScreen(Shown(sim.Shot("back")), "the menu after OK");
  LeaveAlone();
  Key("q");
  ExpectScreen(Shown(sim.Shot("quit")), "the quit box");
  LeaveAlone();
  Key("y");
  EXPECT_EQ(Finish(), 0) << Err();
  // With its output redirected, the program writes exactly what korvel-sim
  // writes for the same run: nothing of the libraries beneath it.
  EXPECT_EQ(Out(), sim.out);
  EXPECT_NE(Out().find("Thank you for using the Korvel flightsim\n"), std::string::npos) << Out();
}

// Left alone, each picture of the intro gives way after about ten seconds:
// a wait that reads the clock is no wait for input.
TEST_F(WindowTest, TheIntroMovesOnByItself) {
  WriteData();
  Start();
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  for (const Rgb6 colour : {kTzColour, kP011Colour}) {
    const RgbScreen flat(kW * kH, Rgb(colour));
    ASSERT_TRUE(Eventually(15, [&] { return Grab() == flat; })) << "the picture did not show";
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually(15, [&] {
      const RgbScreen s = Grab();
      return !s.empty() && s != flat;
    })) << "the picture stayed";
    EXPECT_GT(std::chrono::steady_clock::now() - shown, std::chrono::seconds(9)) << "the picture went early";
  }
  ASSERT_TRUE(RequestClose(x_->Display(), window_));
  EXPECT_EQ(Finish(), 0) << Err();
}

TEST_F(WindowTest, ActionRunsFlyWhileTheWindowLivesAndTheMenuReturns) {
  WriteData();
  // The window's mouse: a PS/2 mouse with three buttons, as the real machine reports it.
  const auto sim = simtest::RunScript("mouse 3 8 20 4 0\n" + kToMenu + Move(kAction) + "wait 0.2\nshot hover\n" +
                                      points::Click(kAction) + "wait 1\nshot flown\nkey q\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  MoveTo(kAction);
  ExpectScreen(Shown(sim.Shot("hover")), "ACTION under the pointer");
  Click();
  ASSERT_TRUE(e2e::Eventually(10, [&] { return fs::exists(work_ / "fly.log"); })) << "fly did not run";

  // While fly runs the window is still served: the kit's pointer follows
  // the mouse. Row 5 of the arrow is inside colour 15 from column 2 on.
  MoveTo(100, 300);
  const std::uint32_t inside = PaletteColour(e2e::MenuBackground().palette, 15);
  EXPECT_TRUE(e2e::Eventually(10, [&] {
    const RgbScreen s = Grab();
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
  const auto sim = simtest::RunScript(kToMenu + "key q\nkey y\n");
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMenu(Shown(sim.Shot("menu"))));
  MoveTo(kAction);
  Click();
  ASSERT_TRUE(
      e2e::Eventually(10, [&] { return fixtures::ReadText(work_ / "fly.log").find('\n') != std::string::npos; }));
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
  EXPECT_TRUE(e2e::Eventually(3,
                              [&] {
                                const std::string st = fixtures::ReadText(stat);
                                return st.empty() || st.find(") Z ") != std::string::npos;
                              }))
      << "fly is still running: " << fixtures::ReadText(stat);
}

// While fly runs the terminal is fly's, as a shell gives it to a job: it
// reads the keys typed there, and Ctrl+C ends the flight, not the program.
TEST_F(WindowTest, AFlightHasTheTerminalWhileItRuns) {
  WriteData();
  // It waits in the shell's own `read`: a Ctrl+C that meets the shell
  // starting another program is lost in that program's start.
  std::ofstream(work_ / "bin" / "fly") << "#!/bin/sh\nread line\necho \"got:$line\" > '" << (work_ / "fly.log").string()
                                       << "'\nread line\necho interrupted no >> '" << (work_ / "fly.log").string()
                                       << "'\n";
  const auto sim = simtest::RunScript(kToMenu + points::Click(kAction) + "wait 1\nshot flown\nkey q\nkey y\n");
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
  MoveTo(kAction);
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
  const std::string log = e2e::Run({"cmake", "--install", KORVEL_BUILD_DIR, "--prefix", prefix.string()},
                                   e2e::Environment({}), &status, 60);
  ASSERT_EQ(status, 0) << log;
  for (const char* file :
       {"bin/korvel", "bin/korvel-sim", "share/korvel/digital.fnt", "share/korvel/TZ.PCX", "share/korvel/P011.PCX",
        "share/korvel/P001B.PCX", "share/applications/korvel.desktop", "share/icons/hicolor/64x64/apps/korvel.png"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;

  // ...which the scripted PC shows for the same input.
  for (const char* file : {"digital.fnt", "TZ.PCX", "P011.PCX", "P001B.PCX"})
    fs::copy_file(prefix / "share/korvel" / file, dir_.path() / file);
  const auto sim = simtest::RunScript("wait 1\nshot maker\n" + Move(kIntroPointer) +
                                      "key space\nwait 1\nshot title\n"
                                      "key space\nwait 2\nshot menu\nkey q\nwait 0.5\nshot quit\nkey y\n");
  ASSERT_EQ(sim.status, 0) << sim.out;

  // Started through the launcher from the root folder, it finds them.
  Start({}, prefix / "bin/korvel", "/");
  ASSERT_NO_FATAL_FAILURE(FindWindow());
  MoveTo(kIntroPointer);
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
