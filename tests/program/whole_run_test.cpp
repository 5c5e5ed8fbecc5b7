// Whole runs on the scripted PC: the tour from power-on to the goodbye, and
// thousands of screens in a row on a small stack.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <filesystem>

#include <memory>
#include <string>

#include "host_api/feed.h"
#include "program/world.h"
#include "support/pass_through_host.h"
#include "support/screen_points.h"

namespace {

using namespace points;
using world::Showing;
using world::WhatIsShown;

class WholeRunTest : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(WholeRunTest, TourFromPowerOnToTheGoodbye) {
  const auto run = simtest::RunScript(
      // The first picture until its time runs out, the second until a click.
      "wait 10.5\n"
      "click 100 100\n"
      "wait 0.5\n"
      "shot menu\n" +
      Click(kCampaign) + "shot campaign\n" + Click(kInfoOk) + Click(kRoster) + "shot roster\n" + Click(kInfoOk) +
      Click(kOptions) + "shot options\n" + Click(kInfoOk) + Click(kAbout) + "shot about\n" + Click(kAboutOk) +
      Click(kAction) +
      "wait 0.5\n"
      "shot afterFlight\n" +
      Click(kQuitButton) + "shot quit\n" + Click(kNo) +
      "shot afterNo\n"
      "key q\n"
      "shot quitAgain\n" +
      Click(kYes) + "text goodbye\n");
  EXPECT_EQ(run.status, 0);
  const std::pair<const char*, Showing> screens[] = {
      {"menu", Showing::Menu},       {"campaign", Showing::InfoBox}, {"roster", Showing::InfoBox},
      {"options", Showing::InfoBox}, {"about", Showing::AboutBox},   {"afterFlight", Showing::Menu},
      {"quit", Showing::QuitBox},    {"afterNo", Showing::Menu},     {"quitAgain", Showing::QuitBox}};
  for (const auto& [shot, showing] : screens) EXPECT_EQ(WhatIsShown(run.Shot(shot)), showing) << shot;

  const auto pictures = run.EventsOf("pcx");
  const char* expected[] = {"TZ.PCX", "P011.PCX", "P001B.PCX", "P001B.PCX"};
  ASSERT_EQ(pictures.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(pictures[i].find("\"file\":\"" + std::string(expected[i]) + "\",\"status\":1"), std::string::npos);
  // The first picture's wait ran out after about ten seconds.
  EXPECT_GT(world::EventTime(pictures[1]) - world::EventTime(pictures[0]), 9.5);
  EXPECT_LT(world::EventTime(pictures[1]) - world::EventTime(pictures[0]), 11.0);
  EXPECT_EQ(run.EventsOf("command").size(), 1u);

  const auto modes = run.EventsOf("mode");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_NE(modes[0].find("\"graphics\""), std::string::npos);
  EXPECT_NE(modes[1].find("\"text\""), std::string::npos);
  EXPECT_NE(run.host->Events().back().find("\"exit\",\"status\":0"), std::string::npos);
  const std::string goodbye = "Thank you for using the Korvel flightsim\n";
  ASSERT_GE(run.out.size(), goodbye.size());
  EXPECT_EQ(run.out.substr(run.out.size() - goodbye.size()), goodbye);
  EXPECT_EQ(run.Shot("goodbye").text.substr(0, 44), "   Thank you for using the Korvel flightsim\n");
}

// The shutdown sets the mode found at start and then the text mode once
// more: a PC that started in a graphics mode passes through it on the way
// out and still ends on the goodbye in 80x25 text.
TEST_F(WholeRunTest, APcThatStartedInAGraphicsModeEndsInTextAllTheSame) {
  const auto run = simtest::RunScript("video-mode 19\n" + world::kToMenu + "key q\nkey y\ntext goodbye\n");
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> modes;
  for (const auto& e : run.EventsOf("mode")) modes.push_back(e.substr(e.find("\"to\":")));
  // Text for the report, graphics for the program; at the end text, the
  // mode found at start, and text again.
  const std::string text = "\"to\":\"text\"}", graphics = "\"to\":\"graphics\"}";
  EXPECT_EQ(modes, (std::vector<std::string>{text, graphics, text, graphics, text}));
  EXPECT_EQ(run.Shot("goodbye").text.substr(0, 44), "   Thank you for using the Korvel flightsim\n");
}

// The scripted PC, with the window's close button pressed at the first poll
// at or after a moment of virtual time.
class ClosingHost final : public simtest::PassThroughHost {
 public:
  ClosingHost(hosts::scripted::ScriptedHost& pc, double seconds)
      : PassThroughHost(pc), at_(static_cast<std::int64_t>(seconds * hosts::scripted::kUnitsPerSecond)) {}

  void Poll(kit::PollKind kind) override {
    pc_.Poll(kind);
    if (!closed_ && pc_.Now() >= at_) {
      closed_ = true;
      kit::FeedQuitRequest();
    }
  }

 private:
  std::int64_t at_;
  bool closed_ = false;
};

TEST_F(WholeRunTest, ClosingTheWindowSaysGoodbyeExceptWhileAnErrorReportWaits) {
  const std::string goodbye = "Thank you for using the Korvel flightsim";
  const auto closeAt = [](double seconds) {
    return [seconds](hosts::scripted::ScriptedHost& pc) { return std::make_unique<ClosingHost>(pc, seconds); };
  };

  // At the menu: the shutdown runs as for a confirmed quit.
  auto run = simtest::RunScript(world::kToMenu + "wait 20\n", closeAt(10));
  EXPECT_EQ(run.EventsOf("pcx").size(), 3u) << "the menu was not reached";
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(goodbye), std::string::npos) << run.out;

  // While the report of a flight that could not be started waits for a key
  // at the terminal, the window still open: the close ends the wait, and the
  // program ends with the error's number and no goodbye.
  run = simtest::RunScript("console terminal\ninterpreter missing\n" + world::kToMenu + Click(kAction) + "wait 20\n",
                           closeAt(10));
  EXPECT_EQ(run.EventsOf("command").size(), 1u) << "no flight was tried";
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.out.find("Hit any key to return to system\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(goodbye), std::string::npos) << run.out;
}

// Pictures that cannot be read as files are reported on the screen (the
// report for each status is a test of its own) and the program goes on to
// the menu and the goodbye. Root reads a file whatever its permissions say,
// so each run is a child process's, as an ordinary user.
TEST_F(WholeRunTest, PicturesThatCannotBeReadAreReportedAndTheProgramGoesOn) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    void (*make)(const char* file);
    int status;  // of ReadPcxInfo
  } cases[] = {
      {"folders", [](const char* f) { fs::create_directory(f); }, 0},
      {"files their reader may not read",
       [](const char* f) {
         fixtures::WriteFile(f, fixtures::EncodePcx(fixtures::PatternPcx(16, 16)));
         fs::permissions(f, fs::perms::owner_write);
       },
       0},
      // A file of no size: nothing writes to it.
      {"named pipes", [](const char* f) { mkfifo(f, 0644); }, -3},
  };
  const char* const pictures[] = {"TZ.PCX", "P011.PCX", "P001B.PCX"};
  fs::permissions(fs::current_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string want = "0";
    for (const char* f : pictures) {
      fs::remove(f);
      c.make(f);
      want += " " + std::string(f) + ":" + std::to_string(c.status);
    }
    const auto got = fixtures::InChildAsOrdinaryUser([] {
      const auto run = simtest::RunScript(world::kToMenu + world::kQuit);
      std::string said = std::to_string(run.status);
      for (const auto& e : run.EventsOf("pcx")) {
        const auto file = e.find("\"file\":\"") + 8, status = e.find("\"status\":") + 9;
        said += " " + e.substr(file, e.find('"', file) - file) + ":" + e.substr(status, e.find('}', status) - status);
      }
      return said + (run.out.find("Thank you for using the Korvel flightsim") != std::string::npos ? " goodbye" : "");
    });
    ASSERT_TRUE(got.has_value()) << "the run did not end";
    if (*got == fixtures::kNoOrdinaryUser) GTEST_SKIP() << *got;
    EXPECT_EQ(*got, want + " goodbye");
  }
}

// Screens hand over through one dispatch loop, so that opening and closing
// boxes without end never deepens the stack. The run goes on a thread with a
// small stack: any screen that called the next one would exhaust it within
// a few thousand boxes and crash the test.
struct StackRun {
  std::string script;
  simtest::Run run;
};

void* RunOnThread(void* arg) {
  auto* r = static_cast<StackRun*>(arg);
  r->run = simtest::RunScript(r->script);
  return nullptr;
}

TEST_F(WholeRunTest, ThousandsOfBoxesDoNotGrowTheStack) {
  constexpr int kRounds = 1000;  // three boxes a round
  constexpr int kCheckEvery = 250;
  StackRun r;
  r.script = world::kToMenu;
  for (int i = 1; i <= kRounds; ++i) {
    const bool check = i % kCheckEvery == 0;
    const std::string n = std::to_string(i);
    r.script += Click(kCampaign);
    if (check) r.script += "shot info" + n + "\n";
    r.script += Click(kInfoOk) + Click(kAbout);
    if (check) r.script += "shot about" + n + "\n";
    r.script += Click(kAboutOk) + "key q\n";
    if (check) r.script += "shot quit" + n + "\n";
    r.script += "key n\n";
  }
  r.script += "shot menu\n" + world::kQuit;

  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 128 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, RunOnThread, &r), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);

  EXPECT_EQ(r.run.status, 0);
  for (int i = kCheckEvery; i <= kRounds; i += kCheckEvery) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(WhatIsShown(r.run.Shot("info" + n)), Showing::InfoBox) << "round " << i;
    EXPECT_EQ(WhatIsShown(r.run.Shot("about" + n)), Showing::AboutBox) << "round " << i;
    EXPECT_EQ(WhatIsShown(r.run.Shot("quit" + n)), Showing::QuitBox) << "round " << i;
  }
  EXPECT_EQ(WhatIsShown(r.run.Shot("menu")), Showing::Menu);
}

}  // namespace
