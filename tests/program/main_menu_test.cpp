// The main menu on the scripted PC: hovering, clicks judged at release, keys.
#include <gtest/gtest.h>

#include <string>

#include "program/world.h"
#include "support/same_pixels.h"
#include "support/screen_points.h"

namespace {

using namespace points;
using world::Showing;
using world::WhatIsShown;

// Each test gets its own MainMenuTest, so the world::World member below is set up before the
// test's script runs and torn down after its checks; no test names it directly.
class MainMenuTest : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(MainMenuTest, NothingChangesOnTheBorderLinesOfAZone) {
  // ACTION's zone is x 425..520, y 150..164: its border lines are neither
  // inside nor outside.
  const char* borders[] = {"425 157", "520 157", "470 150", "470 164"};
  std::string script = world::kToMenu;
  // Each border point is first visited while ACTION is unlit and must leave it unlit, then visited
  // again after the move into ACTION lights it and must leave it lit, so a border line changes the
  // highlight in neither direction.
  for (int i = 0; i < 4; ++i) script += "move " + std::string(borders[i]) + "\nshot off" + std::to_string(i) + "\n";
  script += Move(kAction) + "shot in\n";
  for (int i = 0; i < 4; ++i) script += "move " + std::string(borders[i]) + "\nshot on" + std::to_string(i) + "\n";
  // Moving above the zone at the end shows the highlight can still go out after all the border
  // visits.
  script += Move(kOutsideAbove) + "shot out\n" + world::kQuit;
  const auto run = simtest::RunScript(script);
  EXPECT_EQ(run.status, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(world::ActionLit(run.Shot("off" + std::to_string(i)))) << "from outside onto " << borders[i];
    EXPECT_TRUE(world::ActionLit(run.Shot("on" + std::to_string(i)))) << "from inside onto " << borders[i];
  }
  EXPECT_TRUE(world::ActionLit(run.Shot("in")));
  EXPECT_FALSE(world::ActionLit(run.Shot("out")));
}

TEST_F(MainMenuTest, ATargetThatLightsUpDoesSoOnlyUnderThePointer) {
  // QUIT, a button rather than a label, is the last target the loop tests.
  const struct {
    const char* name;
    Point at;
  } targets[] = {{"ACTION", kAction}, {"ABOUT", kAbout}, {"QUIT", kQuitButton}};
  std::string script = world::kToMenu;
  // One shot per target, taken with the pointer over it, then one with the pointer outside every
  // target.
  for (const auto& t : targets) script += Move(t.at) + "shot " + t.name + "\n";
  script += Move(kOutside) + "shot none\n" + world::kQuit;
  const auto run = simtest::RunScript(script);
  EXPECT_EQ(run.status, 0);
  // Lists every target lit in a shot, so one comparison catches a missing highlight and an extra
  // one; over ABOUT, for example, the only passing string is "ABOUT ".
  const auto lit = [](const hosts::scripted::Capture& c) {
    return std::string(world::ActionLit(c) ? "ACTION " : "") + (world::AboutLit(c) ? "ABOUT " : "") +
           (world::QuitLit(c) ? "QUIT " : "");
  };
  for (const auto& t : targets) EXPECT_EQ(lit(run.Shot(t.name)), std::string(t.name) + " ") << "over " << t.name;
  EXPECT_EQ(lit(run.Shot("none")), "") << "outside every target";
}

TEST_F(MainMenuTest, MovingToAnEarlierTargetTakesTwoPassesAndToALaterOneOne) {
  // A press on the same line as the move stops the polling after exactly one
  // pass: the loop then waits for the release without hovering.
  const auto run = simtest::RunScript(world::kToMenu + "shot plain\n" + Move(kAbout) + "shot about\n" +
                                      Move(kAction, "press left") + "shot toEarlierOnePass\n" + Move(kOutsideAbove) +
                                      "release left\n" + Move(kAbout) + Move(kAction) + "shot toEarlierSettled\n" +
                                      Move(kAbout, "press left") + "shot toLaterOnePass\n" + Move(kOutsideAbove) +
                                      "release left\n"
                                      // CAMPAIGN looks the same when hovered, but it holds
                                      // the hover: ACTION, earlier, waits a pass.
                                      "move 515 190\n"
                                      "shot campaign\n" +
                                      Move(kAction, "press left") + "shot fromCampaignOnePass\n" + Move(kOutsideAbove) +
                                      "release left\n" + world::kQuit);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(world::AboutLit(run.Shot("about")));
  // Moving from ABOUT back to ACTION with the press on the same line allows one pass: ABOUT is
  // already unlit but ACTION not yet lit, so leaving a later target for an earlier one needs a
  // second pass.
  const auto& earlier = run.Shot("toEarlierOnePass");
  EXPECT_FALSE(world::AboutLit(earlier)) << "ABOUT's highlight goes in the first pass";
  EXPECT_FALSE(world::ActionLit(earlier)) << "ACTION's comes only in the next";
  EXPECT_TRUE(world::ActionLit(run.Shot("toEarlierSettled")));
  EXPECT_FALSE(world::AboutLit(run.Shot("toEarlierSettled")));
  // Moving from ACTION to the later ABOUT, the single pass both clears ACTION and lights ABOUT.
  const auto& later = run.Shot("toLaterOnePass");
  EXPECT_FALSE(world::ActionLit(later));
  EXPECT_TRUE(world::AboutLit(later)) << "both changes happen in the same pass";
  // CAMPAIGN draws no highlight but still holds the hover, so ACTION, earlier than it, is not lit
  // after one pass either.
  EXPECT_FALSE(world::ActionLit(run.Shot("fromCampaignOnePass")));
  // Left of the pointer, hovering CAMPAIGN changes nothing on the screen.
  EXPECT_TRUE(fixtures::SamePixels(world::Region(run.Shot("campaign"), 400, 110, 513, 310),
                                   world::Region(run.Shot("plain"), 400, 110, 513, 310), 114));
  // Every press in this test is released at kOutsideAbove, so no release lands on a command target
  // and the command log stays empty.
  EXPECT_TRUE(run.EventsOf("command").empty());
}

TEST_F(MainMenuTest, AClickIsJudgedWhereTheLeftButtonIsReleased) {
  const auto run = simtest::RunScript(world::kToMenu +
                                      // Pressed on ACTION, released on ABOUT.
                                      Move(kAction) + "press left\n" + Move(kAbout) +
                                      "release left\n"
                                      "shot about\n" +
                                      Click(kAboutOk) +
                                      // Pressed outside every zone, released on ABOUT.
                                      Move(kOutside) + "press left\n" + Move(kAbout) +
                                      "release left\n"
                                      "shot aboutAgain\n" +
                                      Click(kAboutOk) + world::kQuit);
  EXPECT_EQ(run.status, 0);
  // The presses were made on ACTION and then outside every zone, yet each release on ABOUT opens
  // the ABOUT box, which Click(kAboutOk) closes before the next attempt.
  EXPECT_EQ(WhatIsShown(run.Shot("about")), Showing::AboutBox);
  EXPECT_EQ(WhatIsShown(run.Shot("aboutAgain")), Showing::AboutBox);
  EXPECT_TRUE(run.EventsOf("command").empty()) << "ACTION, where the button went down, plays no part";
}

TEST_F(MainMenuTest, AReleaseOutsideEveryZoneDoesNothing) {
  const auto run = simtest::RunScript(world::kToMenu + Move(kAction) +
                                      "press left\n"
                                      "move 425 157\n"  // ACTION's left border line
                                      "release left\n"
                                      "shot onBorder\n"
                                      "press left\n" +
                                      Move(kOutsideAbove) +
                                      "release left\n"
                                      "shot outside\n" +
                                      Click(kAbout) + "shot stillWorks\n" + Click(kAboutOk) + world::kQuit);
  EXPECT_EQ(run.status, 0);
  // The release on ACTION's left border line x 425 counts as outside: the menu stays, and ACTION
  // stays lit from when the pointer was inside, since a border never changes the highlight.
  EXPECT_EQ(WhatIsShown(run.Shot("onBorder")), Showing::Menu);
  EXPECT_TRUE(world::ActionLit(run.Shot("onBorder"))) << "the highlight stays as it was";
  EXPECT_EQ(WhatIsShown(run.Shot("outside")), Showing::Menu);
  // After the two ignored releases a proper click on ABOUT must still open its box.
  EXPECT_EQ(WhatIsShown(run.Shot("stillWorks")), Showing::AboutBox);
  EXPECT_TRUE(run.EventsOf("command").empty());
}

TEST_F(MainMenuTest, OnlyTheLeftButtonAloneIsAClick) {
  struct Case {
    const char* what;
    std::string steps;
    // Expected count of command events; only the case where the pointer is over ACTION when the
    // right button joins the held left expects one.
    std::size_t flights;
  };
  const Case cases[] = {
      {"right alone", Move(kAction) + "press right\nrelease right\n", 0},
      {"middle alone", Move(kAction) + "press middle\nrelease middle\n", 0},
      {"left and right together", Move(kAction) + "press left ; press right\nrelease left ; release right\n", 0},
      // Adding the right button ends the wait for the release; the position
      // at that moment is tested, not where either button went down or is
      // let go.
      {"left, then right over ACTION",
       Move(kOutside) + "press left\n" + Move(kAction) + "press right\n" + Move(kOutside), 1},
      {"left over ACTION, then right outside", Move(kAction) + "press left\n" + Move(kOutside) + "press right\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both buttons are released after every case's steps, so the cases that end with buttons held
    // finish like the rest; the pointer then leaves every zone so the after shot shows the menu
    // with nothing hovered.
    const auto run = simtest::RunScript(world::kToMenu + c.steps + "release right\nrelease left\n" + Move(kOutside) +
                                        "shot after\n" + world::kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.EventsOf("command").size(), c.flights);
    // Even the case that logs a command must be back on the menu afterwards.
    EXPECT_EQ(WhatIsShown(run.Shot("after")), Showing::Menu);
  }
}

TEST_F(MainMenuTest, QOpensTheQuitConfirmationAndOtherKeysAreDiscarded) {
  struct Case {
    const char* what;
    std::string steps;
  };
  const Case cases[] = {
      {"q", "key q\n"},
      {"Q while ACTION is highlighted", Move(kAction) + "key Q\n"},
      {"q while the QUIT button is highlighted", Move(kQuitButton) + "key q\n"},
      // Read one per pass: the first is thrown away, the second acts.
      {"a, then q", "key a ; key q\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The x and enter typed first must both be discarded, leaving the menu for the before shot;
    // after the case's keys the QUIT box must be up, and key y answers it so the run ends with
    // status 0.
    const auto run = simtest::RunScript(world::kToMenu + "key x\nkey enter\nshot before\n" + c.steps +
                                        "shot quit\nkey y\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(WhatIsShown(run.Shot("before")), Showing::Menu);
    EXPECT_EQ(WhatIsShown(run.Shot("quit")), Showing::QuitBox);
  }
}

TEST_F(MainMenuTest, AReleaseOnTheQuitButtonOutsideItsZoneDoesNothing) {
  // The button reaches x 477..545 and rows 283..300; its zone is
  // x 490..532, y 285..299.
  std::string script = world::kToMenu;
  // The first two points are on the button but left and right of its zone, the next four lie on
  // the zone's border lines, and the last two are the rows just above and below the zone, still on
  // the button; none of these clicks may open the QUIT box.
  for (const char* at : {"483 290", "538 288", "490 292", "532 292", "510 285", "510 299", "510 284", "510 300"})
    script += "click " + std::string(at) + "\n";
  // A click on kQuitButton afterwards shows the zone still works once the misses are over.
  script += "shot stillMenu\n" + Click(kQuitButton) + "shot quit\nkey y\n";
  const auto run = simtest::RunScript(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(WhatIsShown(run.Shot("stillMenu")), Showing::Menu);
  EXPECT_EQ(WhatIsShown(run.Shot("quit")), Showing::QuitBox);
}

TEST_F(MainMenuTest, WithoutAMouseOnlyQLeadsAnywhere) {
  const auto run = simtest::RunScript("mouse none\n" + world::kToMenu + "shot menu\n" + Move(kAction) + "shot hover\n" +
                                      Click(kAction) + Click(kCampaign) + Click(kAbout) + Click(kQuitButton) +
                                      "shot clicked\n"
                                      "key q\n"
                                      "shot quit\n"
                                      "key y\n");
  EXPECT_EQ(run.status, 0);
  const auto& menu = run.Shot("menu");
  EXPECT_EQ(WhatIsShown(menu), Showing::Menu);
  // The hover and the four clicks must leave the whole menu screen unchanged, pixel for pixel, 640
  // pixels to a row.
  EXPECT_TRUE(fixtures::SamePixels(run.Shot("hover").pixels, menu.pixels, 640));
  EXPECT_TRUE(fixtures::SamePixels(run.Shot("clicked").pixels, menu.pixels, 640));
  EXPECT_EQ(WhatIsShown(run.Shot("quit")), Showing::QuitBox);
  // The clicks on ACTION and CAMPAIGN logged nothing either; only key q left the menu.
  EXPECT_TRUE(run.EventsOf("command").empty());
}

}  // namespace
