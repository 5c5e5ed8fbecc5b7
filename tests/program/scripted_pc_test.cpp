// The scripted PC's own clock, which every test of behaviour trusts: its
// display has 60 frames a second, as the PC's 640x480 mode has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/world.h"

namespace {

class ScriptedPcClock : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(ScriptedPcClock, TheDisplayHasSixtyFramesASecond) {
  // A fade of three steps waits two frames a step: the fade-in begins six
  // frames after the fade-out did.
  const auto run = simtest::RunScript("wait 1\n");
  const auto fades = run.EventsOf("fade");
  ASSERT_GE(fades.size(), 2u);
  EXPECT_NE(fades[0].find("\"speed\":-100"), std::string::npos) << fades[0];
  EXPECT_NEAR(world::EventTime(fades[1]) - world::EventTime(fades[0]), 6 / 60.0, 0.0005)
      << "six frames, from the fade-out's start to the fade-in's: " << fades[0] << fades[1];

  // The fatal error's report at a terminal gives itself thirty frames before
  // a key counts; the same report into a pipe ends the program at once.
  std::filesystem::remove("digital.fnt");
  const auto piped = simtest::RunScript("");
  const auto atTerminal = simtest::RunScript("console terminal\n");
  ASSERT_EQ(piped.status, 53);
  ASSERT_EQ(atTerminal.status, 124) << "it waits for a key that never comes";
  EXPECT_NEAR(world::EventTime(atTerminal.host->Events().back()) - world::EventTime(piped.host->Events().back()),
              30 / 60.0, 0.0005)
      << "thirty frames, the report's pause before a key counts";
}

}  // namespace
