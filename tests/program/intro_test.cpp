// The intro's two waits: a key, a left click released, or the time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/pass_through_host.h"
#include "support/sim.h"

namespace {

// When ReadPcxInfo was called for `file`, in virtual seconds since power-on.
double ShownAt(const simtest::Run& run, const std::string& file) {
  for (const auto& e : run.EventsOf("pcx"))
    if (e.find("\"" + file + "\"") != std::string::npos) return simtest::EventTime(e);
  ADD_FAILURE() << file << " was never shown";
  return -1;
}

class Intro : public ::testing::Test {
 protected:
  // No pictures: the intro's waits run with the failure reports on the
  // screen and no fades, so only the polls move the clock.
  void SetUp() override { fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14)); }
  fixtures::TempDir dir;
};

struct Rounding {
  const char* time;  // at power-on
  double ends;       // seconds after power-on at which the first wait ends
};

// A wait from the first step on passes 34 ms in the start-up's drain and
// the first reading of the clock, so these start times are read as .40,
// .50, .60 and 101.50.
TEST_F(Intro, StartIsRoundedToTheNearestSecondHalvesToEven) {
  const Rounding cases[] = {
      {"00:01:40.37", 110.01 - 100.37},  // 100.40 -> 100
      {"00:01:40.47", 110.01 - 100.47},  // 100.50 -> 100
      {"00:01:40.57", 111.01 - 100.57},  // 100.60 -> 101
      {"00:01:41.47", 112.01 - 101.47},  // 101.50 -> 102
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const auto run = simtest::RunScript(std::string("time ") + c.time + "\nwait 12\n");
    const double ended = ShownAt(run, "P011.PCX");
    // The clock is read once a pass; a pass costs 3 ms of virtual time.
    EXPECT_GE(ended, c.ends - 0.001);
    EXPECT_LT(ended, c.ends + 0.01);
  }
}

// The time of day as the program read it, each reading in turn.
struct ClockReadings {
  std::vector<std::int32_t> all;
  std::int32_t endingTheFirstWait = -1;  // the last before the second picture
};

class ClockReader final : public simtest::PassThroughHost {
 public:
  ClockReader(hosts::scripted::ScriptedHost& pc, ClockReadings& readings) : PassThroughHost(pc), readings_(readings) {}
  std::int32_t TimeOfDayHundredths() noexcept override {
    readings_.all.push_back(pc_.TimeOfDayHundredths());
    return readings_.all.back();
  }
  void Note(const kit::KitNote& note) noexcept override {
    if (note.kind == kit::KitNote::PcxInfo && note.file == "P011.PCX" && !readings_.all.empty())
      readings_.endingTheFirstWait = readings_.all.back();
    pc_.Note(note);
  }

 private:
  ClockReadings& readings_;
};

std::string HoursMinutesSeconds(std::int32_t hundredths) {
  if (hundredths < 0) return "no reading";
  char s[32];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d.%02d", hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60,
                hundredths % 100);
  return s;
}

TEST_F(Intro, AcrossMidnightTheWaitStillEndsAfterTenSeconds) {
  ClockReadings clock;
  const auto run = simtest::RunScript("time 23:59:55.00\nwait 25\n", [&](hosts::scripted::ScriptedHost& pc) {
    return std::make_unique<ClockReader>(pc, clock);
  });
  const double first = ShownAt(run, "P011.PCX");
  EXPECT_NEAR(first, 10.0, 0.05);
  EXPECT_NEAR(ShownAt(run, "P001B.PCX") - first, 10.0, 0.05);
  // The clock starts again from 0 at midnight, so what ended the first wait
  // was a reading from the new day, counted on from the day before.
  ASSERT_FALSE(clock.all.empty());
  EXPECT_EQ(HoursMinutesSeconds(*std::max_element(clock.all.begin(), clock.all.end())), "23:59:59.99")
      << "the latest time of day the program read";
  EXPECT_EQ(HoursMinutesSeconds(clock.endingTheFirstWait), "00:00:05.01")
      << "the reading that ended the first wait, begun at 23:59:55";
}

TEST_F(Intro, AKeyEndsOnlyTheWaitItIsTypedIn) {
  const auto run = simtest::RunScript("wait 1\nkey x\nwait 20\n");
  const double first = ShownAt(run, "P011.PCX");
  EXPECT_NEAR(first, 1.0, 0.05);
  EXPECT_NEAR(ShownAt(run, "P001B.PCX") - first, 10.0, 0.05);
}

TEST_F(Intro, AHeldLeftButtonEndsTheWaitOnlyWhenLetGo) {
  // Held past the time-out: the wait for the release does not look at the clock.
  const auto run = simtest::RunScript("wait 1\npress left\nwait 14\nrelease left\nwait 1\n");
  EXPECT_NEAR(ShownAt(run, "P011.PCX"), 15.0, 0.05);
}

TEST_F(Intro, OtherButtonsDoNotEndTheWait) {
  for (const char* button : {"right", "middle"}) {
    SCOPED_TRACE(button);
    const auto run = simtest::RunScript(std::string("wait 1\npress ") + button + "\nwait 2\nrelease " + button +
                                        "\nwait 10\n");
    EXPECT_NEAR(ShownAt(run, "P011.PCX"), 10.0, 0.05);
  }
}

TEST_F(Intro, AnotherButtonJoiningTheLeftEndsTheWait) {
  const auto run = simtest::RunScript("wait 1\npress left\nwait 2\npress right\nwait 12\n");
  EXPECT_NEAR(ShownAt(run, "P011.PCX"), 3.0, 0.05);
}

TEST_F(Intro, ButtonsHeldTogetherAreAClickOnlyOnceTheLeftIsAlone) {
  const struct {
    const char* what;
    const char* steps;
    double ends;
  } cases[] = {
      // Right and left held, the right let go: the left alone is a click,
      // acted on when it is let go in turn.
      {"the right let go first", "press right\npress left\nwait 1\nrelease right\nwait 2\nrelease left\n", 4.0},
      // The left let go first: the left was never alone, the time runs out.
      {"the left let go first", "press right\npress left\nwait 1\nrelease left\nwait 2\nrelease right\n", 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = simtest::RunScript(std::string("wait 1\n") + c.steps + "wait 10\n");
    EXPECT_NEAR(ShownAt(run, "P011.PCX"), c.ends, 0.05);
  }
}

TEST_F(Intro, AnyKeyEndsTheWaitFunctionAndCursorKeysToo) {
  const char* const keys[] = {"x",     "7",    "enter", "esc",  "backspace", "tab", "space", "up",  "down", "left",
                              "right", "home", "end",   "pgup", "pgdn",      "ins", "del",   "f1",  "f2",   "f3",
                              "f4",    "f5",   "f6",    "f7",   "f8",        "f9",  "f10",   "f11", "f12"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const auto run = simtest::RunScript(std::string("wait 1\nkey ") + key + "\nwait 1\n");
    EXPECT_NEAR(ShownAt(run, "P011.PCX"), 1.0, 0.05);
  }
}

TEST_F(Intro, TheLeftButtonSeenAtTheEndOfTheFirstWaitEndsTheSecondAtItsRelease) {
  // The key ends the first wait in the pass whose poll saw the left button alone.
  const auto run = simtest::RunScript("wait 1\npress left; key x\nwait 3\nrelease left\nwait 12\n");
  const double first = ShownAt(run, "P011.PCX");
  EXPECT_NEAR(first, 1.0, 0.05);
  EXPECT_NEAR(ShownAt(run, "P001B.PCX"), 4.0, 0.05);
}

TEST_F(Intro, WithoutAMouseOnlyKeysAndTimeEndTheWaits) {
  const auto run = simtest::RunScript("mouse none\nwait 1\nclick 10 10\nwait 2\nkey x\nwait 11\n");
  const double first = ShownAt(run, "P011.PCX");
  EXPECT_NEAR(first, 3.0, 0.05);  // the click did nothing, the key ended the wait
  EXPECT_NEAR(ShownAt(run, "P001B.PCX") - first, 10.0, 0.05);
}

}  // namespace
