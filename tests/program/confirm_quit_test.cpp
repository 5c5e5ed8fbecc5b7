// The quit confirmation on the scripted PC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/world.h"
#include "support/screen_points.h"

namespace {

using namespace points;
using world::Showing;
using world::WhatIsShown;

class QuitTest : public ::testing::Test {
 protected:
  world::World files;

  // Ended through the shutdown: the goodbye line, the text mode, status 0.
  static bool Quitted(const simtest::Run& run) {
    const auto modes = run.EventsOf("mode");
    return run.status == 0 && !modes.empty() && modes.back().find("\"text\"") != std::string::npos &&
           run.out.find("Thank you for using the Korvel flightsim\n") != std::string::npos;
  }
};

TEST_F(QuitTest, KeysAnswerTheBoxOnePerPass) {
  struct Case {
    const char* keys;
    bool quits;
    Showing after;  // when it does not quit
  };
  const Case cases[] = {
      {"key y", true, Showing::Other},         {"key Y", true, Showing::Other},
      {"key n", false, Showing::Menu},         {"key N", false, Showing::Menu},
      {"key q", false, Showing::QuitBox},      {"key space", false, Showing::QuitBox},
      {"key a ; key n", false, Showing::Menu},  // the a is read and dropped, then the n acts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Whatever the answer, the script ends the program afterwards.
    const auto run = simtest::RunScript(world::kToMenu + "key q\n" + c.keys + "\nshot after\n" + world::kQuit);
    EXPECT_TRUE(Quitted(run));
    if (c.quits) {
      EXPECT_FALSE(run.Shot("after").graphics) << "the program ended at once";
    } else {
      EXPECT_EQ(WhatIsShown(run.Shot("after")), c.after);
    }
  }
}

TEST_F(QuitTest, OnlyAReleaseStrictlyInsideYesOrNoAnswers) {
  // YES's zone is x 355..396, y 255..270; NO's is x 400..431 (same rows).
  // Each miss is "pressX pressY releaseX releaseY".
  const std::vector<std::string> misses = {
      "355 262 355 262", "396 262 396 262", "375 255 375 255", "375 270 375 270",  // YES's border lines
      "400 262 400 262", "431 262 431 262", "415 255 415 255", "415 270 415 270",  // NO's border lines
      "398 262 398 262",                                                           // between the two
      "350 258 350 258", "435 258 435 258",  // the rounded ends, outside the zones
      "375 262 300 100",                     // pressed on YES, released outside
  };
  std::string script = world::kToMenu + "key q\n";
  for (const std::string& m : misses) script += world::Drag(m);
  script += "shot stillOpen\n" + Click(kNo) + "shot closedByNo\nkey q\n" + Click(kYes);
  const auto run = simtest::RunScript(script);
  EXPECT_EQ(WhatIsShown(run.Shot("stillOpen")), Showing::QuitBox);
  EXPECT_EQ(WhatIsShown(run.Shot("closedByNo")), Showing::Menu);
  EXPECT_TRUE(Quitted(run)) << "a click on YES quits";
}

TEST_F(QuitTest, YesAndNoFollowThePointerOnlyAfterItMoves) {
  const auto run = simtest::RunScript(world::kToMenu +
                                      // Opened with the pointer resting over YES.
                                      Move(kYes) +
                                      "key q\n"
                                      "shot restingOnYes\n"
                                      "move 376 262\n"
                                      "shot yes\n" +
                                      // From YES straight onto NO: NO in the same pass.
                                      Move(kNo, "press left") +
                                      "shot yesToNoOnePass\n"
                                      "move 415 300\n"
                                      "release left\n" +
                                      Move(kNo) + "shot no\n" +
                                      // From NO straight onto YES: NO's highlight goes,
                                      // YES stays normal until the pointer moves again.
                                      Move(kYes) +
                                      "shot noToYes\n"
                                      "move 376 262\n"
                                      "shot yesAgain\n"
                                      "key n\n" +
                                      // Opened with the pointer resting over NO.
                                      Move(kNo) +
                                      "key q\n"
                                      "shot restingOnNo\n"
                                      "move 416 262\n"
                                      "shot noAgain\n"
                                      "key n\n"
                                      "shot menu\n" +
                                      world::kQuit);
  EXPECT_EQ(run.status, 0);
  struct Expect {
    const char* shot;
    bool yes, no;
  };
  const Expect expected[] = {{"restingOnYes", false, false},  {"yes", true, false},
                             {"yesToNoOnePass", false, true}, {"no", false, true},
                             {"noToYes", false, false},       {"yesAgain", true, false},
                             {"restingOnNo", false, false},   {"noAgain", false, true}};
  for (const Expect& e : expected) {
    const auto& shot = run.Shot(e.shot);
    EXPECT_EQ(WhatIsShown(shot), Showing::QuitBox) << e.shot;
    EXPECT_EQ(world::YesLit(shot), e.yes) << e.shot;
    EXPECT_EQ(world::NoLit(shot), e.no) << e.shot;
  }
  // The menu comes back with its QUIT button normal again.
  EXPECT_EQ(WhatIsShown(run.Shot("menu")), Showing::Menu);
  EXPECT_FALSE(world::QuitLit(run.Shot("menu")));
}

TEST_F(QuitTest, TheMenuStartsWithNothingHighlighted) {
  // YES stays highlighted while the pointer, moved with the button held,
  // rests over ACTION; the menu that follows must not take YES's hover state
  // for its own.
  const auto run = simtest::RunScript(world::kToMenu + "key q\n" + Move(kYes) + "press left\n" + Move(kAction) +
                                      "release left\n"
                                      "shot yesStillLit\n"
                                      "key n\n"
                                      "shot menu\n" +
                                      world::kQuit);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(WhatIsShown(run.Shot("yesStillLit")), Showing::QuitBox);
  EXPECT_TRUE(world::YesLit(run.Shot("yesStillLit")));
  EXPECT_EQ(WhatIsShown(run.Shot("menu")), Showing::Menu);
  EXPECT_TRUE(world::ActionLit(run.Shot("menu"))) << "the first pass highlights the item under the pointer";
}

TEST_F(QuitTest, AClickOnNoWinsOverAYTypedInTheSamePass) {
  const auto run = simtest::RunScript(world::kToMenu + Move(kNo) +
                                      "key q\n"
                                      "key y ; press left\n"
                                      "release left\n"
                                      "shot back\n" +
                                      world::kQuit);
  EXPECT_TRUE(Quitted(run));
  EXPECT_EQ(WhatIsShown(run.Shot("back")), Showing::Menu);
}

}  // namespace
