// The INFO and ABOUT boxes on the scripted PC, and the menu that comes back
// after every box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/world.h"
#include "support/same_pixels.h"

namespace {

using world::Showing;
using world::WhatIsShown;

class BoxTest : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(BoxTest, EveryBoxGivesBackTheMenuAsFirstDrawn) {
  // After each close the pointer goes back to the centre, where it stood
  // when the menu was first drawn, so that whole screens compare.
  const auto run = simtest::RunScript(world::kToMenu +
                                      "shot menu\n"
                                      "click 470 187\n"  // CAMPAIGN
                                      "shot campaign\n"
                                      "click 418 278\n"
                                      "move 319 239\n"
                                      "shot back1\n"
                                      "click 470 207\n"  // ROSTER
                                      "shot roster\n"
                                      "click 418 278\n"
                                      "move 319 239\n"
                                      "shot back2\n"
                                      "click 470 237\n"  // OPTIONS
                                      "shot options\n"
                                      "click 418 278\n"
                                      "move 319 239\n"
                                      "shot back3\n"
                                      "click 470 257\n"  // ABOUT
                                      "shot about\n"
                                      "click 418 293\n"
                                      "move 319 239\n"
                                      "shot back4\n"
                                      "click 510 292\n"  // QUIT, answered NO
                                      "move 100 400\n"
                                      "shot quit\n"
                                      "click 415 262\n"
                                      "move 319 239\n"
                                      "shot back5\n"
                                      "key q\n"  // answered N
                                      "key n\n"
                                      "shot back6\n" +
                                      world::kQuit);
  ASSERT_EQ(run.status, 0);
  const auto& menu = run.Shot("menu");
  ASSERT_EQ(WhatIsShown(menu), Showing::Menu);
  for (int i = 1; i <= 6; ++i) {
    const auto& back = run.Shot("back" + std::to_string(i));
    EXPECT_TRUE(fixtures::SamePixels(back.pixels, menu.pixels, 640)) << "after box " << i;
    EXPECT_TRUE(back.colours == menu.colours) << "after box " << i;
  }

  // CAMPAIGN, ROSTER and OPTIONS open the same INFO box.
  const auto& info = run.Shot("campaign");
  EXPECT_EQ(WhatIsShown(info), Showing::InfoBox);
  EXPECT_EQ(world::TextMismatches(info, "INFO", 220, 180, 248), 0);
  // Lines 15 rows apart: each next line covers the last row of the one above.
  EXPECT_EQ(world::TextMismatches(info, "THIS FEATURE IS NOT AVAILABLE", 205, 215, 248, 15), 0);
  EXPECT_EQ(world::TextMismatches(info, "IN THIS VERSION", 205, 230, 248), 0);
  EXPECT_EQ(world::TextMismatches(info, "OK", 410, 270, 0), 0);
  const auto box = world::Region(info, 195, 170, 445, 290);
  EXPECT_TRUE(fixtures::SamePixels(world::Region(run.Shot("roster"), 195, 170, 445, 290), box, 251));
  EXPECT_TRUE(fixtures::SamePixels(world::Region(run.Shot("options"), 195, 170, 445, 290), box, 251));

  const auto& about = run.Shot("about");
  EXPECT_EQ(WhatIsShown(about), Showing::AboutBox);
  EXPECT_EQ(world::TextMismatches(about, "ABOUT", 220, 180, 248), 0);
  EXPECT_EQ(world::TextMismatches(about, "KORVEL FLIGHTSIM VERSION 0.96", 205, 215, 248, 15), 0);
  EXPECT_EQ(world::TextMismatches(about, "OK", 410, 285, 0), 0);

  const auto& quit = run.Shot("quit");
  EXPECT_EQ(WhatIsShown(quit), Showing::QuitBox);
  EXPECT_EQ(world::TextMismatches(quit, "QUIT", 225, 180, 248), 0);
  EXPECT_EQ(world::TextMismatches(quit, "DO YOU REALLY WANT TO QUIT?", 210, 215, 248), 0);
  // While a box is shown the menu is gone: beside the box, its region shows
  // the background picture, whose pixel (x, y) is (x + 3y) mod 256.
  int notBackground = 0;
  for (int y = 110; y <= 310; ++y)
    for (int x = 441; x <= 545; ++x) notBackground += world::Px(quit, x, y) != ((x + 3 * y) & 0xFF);
  EXPECT_EQ(notBackground, 0);
}

TEST_F(BoxTest, KeysTypedInABoxWaitForTheMenu) {
  const auto run = simtest::RunScript(world::kToMenu +
                                      "click 470 187\n"
                                      "key Q\n"
                                      "shot box\n"
                                      "click 418 278\n"
                                      "shot menuReadQ\n"
                                      "key y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(WhatIsShown(run.Shot("box")), Showing::InfoBox) << "the box reads no keys";
  EXPECT_EQ(WhatIsShown(run.Shot("menuReadQ")), Showing::QuitBox);
}

TEST_F(BoxTest, OnlyAReleaseStrictlyInsideOkClosesTheBox) {
  struct Case {
    const char* box;
    const char* open;
    Showing shown;
    std::vector<std::string> misses;  // "pressX pressY releaseX releaseY"
    const char* close;
  };
  const Case cases[] = {
      // INFO's OK zone is x 405..431, y 270..285; its button reaches x 392..444, rows 268..285.
      {"INFO",
       "click 470 187",
       Showing::InfoBox,
       {"396 272 396 272", "440 270 440 270", "405 278 405 278", "431 278 431 278", "418 270 418 270",
        "418 285 418 285", "418 278 300 100", "418 278 418 268"},
       "click 418 278"},
      // ABOUT's OK zone is x 405..431, y 285..300.
      {"ABOUT",
       "click 470 257",
       Showing::AboutBox,
       {"396 287 396 287", "440 285 440 285", "405 293 405 293", "431 293 431 293", "418 285 418 285",
        "418 300 418 300", "418 293 100 400"},
       "click 418 293"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::string script = world::kToMenu + c.open + "\n";
    for (const std::string& m : c.misses) script += world::Drag(m);
    // The right button alone, and the left with the right added outside OK.
    script += "move 418 278\npress right\nrelease right\nmove 418 293\npress right\nrelease right\n";
    script += "move 418 " + std::string(c.shown == Showing::InfoBox ? "278" : "293") +
              "\npress left\nmove 100 400\npress right\nrelease right\nrelease left\n";
    script += "shot open\n" + std::string(c.close) + "\nshot closed\n" + world::kQuit;
    const auto run = simtest::RunScript(script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(WhatIsShown(run.Shot("open")), c.shown);
    EXPECT_EQ(WhatIsShown(run.Shot("closed")), Showing::Menu);
  }
}

TEST_F(BoxTest, OkIsHighlightedWhileThePointerIsInsideItsZone) {
  const auto run = simtest::RunScript(world::kToMenu +
                                      "click 470 187\n"
                                      "move 418 278\n"
                                      "shot inside\n"
                                      "move 405 278\n"  // border: stays
                                      "shot border\n"
                                      "move 418 290\n"
                                      "shot outside\n"
                                      "click 418 278\n" +
                                      world::kQuit);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(world::Lit(run.Shot("inside"), 410, 270, 2));
  EXPECT_TRUE(world::Lit(run.Shot("border"), 410, 270, 2));
  EXPECT_FALSE(world::Lit(run.Shot("outside"), 410, 270, 2));
  EXPECT_EQ(world::TextMismatches(run.Shot("outside"), "OK", 410, 270, 0), 0);
}

}  // namespace
