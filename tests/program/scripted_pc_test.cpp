// The scripted PC itself, which every test of behaviour trusts: its clock,
// with 60 display frames a second as the PC's 640x480 mode has, the moment
// it gives the program a script's input, and what it records.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "hosts/scripted/scripted_host.h"
#include "program/world.h"
#include "support/screen_points.h"

namespace {

using namespace points;

class ScriptedPc : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(ScriptedPc, TheDisplayHasSixtyFramesASecond) {
  // A fade of three steps waits two frames a step: the fade-in begins six
  // frames after the fade-out did.
  const auto run = simtest::RunScript("wait 1\n");
  const auto fades = run.EventsOf("fade");
  ASSERT_GE(fades.size(), 2u);
  EXPECT_NE(fades[0].find("\"speed\":-100"), std::string::npos) << fades[0];
  EXPECT_NEAR(world::EventTime(fades[1]) - world::EventTime(fades[0]), 6 / 60.0, 0.0005)
      << "six frames, from the fade-out's start to the fade-in's: " << fades[0] << fades[1];

  // The fatal error's report at a terminal gives itself thirty frames before
  // a key counts; the same report into a pipe ends the program at once. The
  // wait under way when the pause begins ends with it and adds nothing.
  std::filesystem::remove("digital.fnt");
  const auto piped = simtest::RunScript("wait 0.2\n");
  const auto atTerminal = simtest::RunScript("console terminal\nwait 0.2\n");
  ASSERT_EQ(piped.status, 53);
  ASSERT_EQ(atTerminal.status, 124) << "it waits for a key that never comes";
  EXPECT_NEAR(world::EventTime(atTerminal.host->Events().back()) - world::EventTime(piped.host->Events().back()),
              30 / 60.0, 0.0005)
      << "the thirty frames of the report's pause before a key counts, and nothing more";
}

TEST_F(ScriptedPc, StepsOnOneLineReachOnePassWhereverTheWaitBeforeThemEnded) {
  // A pass of the quit confirmation polls the mouse, then reads the keyboard;
  // a poll moves a wait on by a millisecond, so these waits end at each of
  // the two. Given together at the mouse poll, the click on NO is seen in
  // the same pass as the Y and wins; a Y given alone at the keyboard read
  // would quit.
  for (const char* wait : {"0.1", "0.101"}) {
    SCOPED_TRACE(std::string("wait ") + wait);
    const auto run = simtest::RunScript(world::kToMenu + Move(kNo) + "key q\nwait " + wait +
                                        "\nkey y ; press left\nrelease left\nshot back\n" + world::kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(world::WhatIsShown(run.Shot("back")), world::Showing::Menu)
        << "the Y was read in a pass that had not seen the click";
  }
}

TEST_F(ScriptedPc, AScriptWithWindowsLineEndsRunsAsWithPlainOnes) {
  const std::string plain = "time 10:00:00.00\n\n# the about box\n" + world::kToMenu + Click(kAbout) + "  \n" +
                            Click(kAboutOk) + world::kQuit;
  std::string windows;
  for (const char c : plain) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto want = simtest::RunScript(plain);
  const auto got = simtest::RunScript(windows);
  EXPECT_EQ(want.status, 0);
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.host->Events(), want.host->Events());
}

TEST(ScriptedPcRecord, EventsAreJsonWhateverACommandLineHolds) {
  hosts::scripted::ScriptError error{};
  auto script = hosts::scripted::ParseScript("interpreter missing\n", error);
  ASSERT_TRUE(script);
  std::ostringstream console;
  hosts::scripted::ScriptedHost pc(std::move(*script), {}, console);
  pc.RunCommand("say \"a\\b\"\tend");
  ASSERT_EQ(pc.Events().size(), 1u);
  EXPECT_EQ(pc.Events()[0], R"({"t":0.000,"event":"command","line":"say \"a\\b\"\u0009end"})");
}

}  // namespace
