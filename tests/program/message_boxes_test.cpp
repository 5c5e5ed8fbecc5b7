// The INFO and ABOUT boxes on the scripted PC, and the menu that comes back
// after every box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/world.h"
#include "support/same_pixels.h"
#include "support/screen_points.h"

namespace {

using namespace points;
using world::Showing;
using world::WhatIsShown;

class BoxTest : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(BoxTest, EveryBoxGivesBackTheMenuAsFirstDrawn) {
  // After each close the pointer goes back to the centre, where it stood
  // when the menu was first drawn, so that whole screens compare.
  const auto run = simtest::RunScript(
      world::kToMenu + "shot menu\n" + Click(kCampaign) + "shot campaign\n" + Click(kInfoOk) + Move(kCentre) +
      "shot back1\n" + Click(kRoster) + "shot roster\n" + Click(kInfoOk) + Move(kCentre) + "shot back2\n" +
      Click(kOptions) + "shot options\n" + Click(kInfoOk) + Move(kCentre) + "shot back3\n" + Click(kAbout) +
      "shot about\n" + Click(kAboutOk) + Move(kCentre) + "shot back4\n" + Click(kQuitButton) +  // answered NO
      Move(kOutside) + "shot quit\n" + Click(kNo) + Move(kCentre) +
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
  const auto run = simtest::RunScript(world::kToMenu + Click(kCampaign) +
                                      "key Q\n"
                                      "shot box\n" +
                                      Click(kInfoOk) +
                                      "shot menuReadQ\n"
                                      "key y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(WhatIsShown(run.Shot("box")), Showing::InfoBox) << "the box reads no keys";
  EXPECT_EQ(WhatIsShown(run.Shot("menuReadQ")), Showing::QuitBox);
}

TEST_F(BoxTest, OnlyAReleaseStrictlyInsideOkClosesTheBox) {
  struct Case {
    const char* box;
    std::string open;
    Showing shown;
    std::vector<std::string> misses;  // "pressX pressY releaseX releaseY"
    std::string close;
  };
  const Case cases[] = {
      // INFO's OK zone is x 405..431, y 270..285; its button reaches x 392..444, rows 268..285.
      {"INFO",
       Click(kCampaign),
       Showing::InfoBox,
       {"396 272 396 272", "440 270 440 270", "405 278 405 278", "431 278 431 278", "418 270 418 270",
        "418 285 418 285", "418 278 300 100", "418 278 418 268"},
       Click(kInfoOk)},
      // ABOUT's OK zone is x 405..431, y 285..300.
      {"ABOUT",
       Click(kAbout),
       Showing::AboutBox,
       {"396 287 396 287", "440 285 440 285", "405 293 405 293", "431 293 431 293", "418 285 418 285",
        "418 300 418 300", "418 293 100 400"},
       Click(kAboutOk)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::string script = world::kToMenu + c.open;
    for (const std::string& m : c.misses) script += world::Drag(m);
    // The right button alone, and the left with the right added outside OK.
    script += Move(kInfoOk) + "press right\nrelease right\n" + Move(kAboutOk) + "press right\nrelease right\n";
    script += Move(c.shown == Showing::InfoBox ? kInfoOk : kAboutOk) + "press left\n" + Move(kOutside) +
              "press right\nrelease right\nrelease left\n";
    script += "shot open\n" + c.close + "shot closed\n" + world::kQuit;
    const auto run = simtest::RunScript(script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(WhatIsShown(run.Shot("open")), c.shown);
    EXPECT_EQ(WhatIsShown(run.Shot("closed")), Showing::Menu);
  }
}

TEST_F(BoxTest, OkIsHighlightedWhileThePointerIsInsideItsZone) {
  const auto run = simtest::RunScript(world::kToMenu + Click(kCampaign) + Move(kInfoOk) +
                                      "shot inside\n"
                                      "move 405 278\n"  // border: stays
                                      "shot border\n"
                                      "move 418 290\n"
                                      "shot outside\n" +
                                      Click(kInfoOk) + world::kQuit);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(world::Lit(run.Shot("inside"), 410, 270, 2));
  EXPECT_TRUE(world::Lit(run.Shot("border"), 410, 270, 2));
  EXPECT_FALSE(world::Lit(run.Shot("outside"), 410, 270, 2));
  EXPECT_EQ(world::TextMismatches(run.Shot("outside"), "OK", 410, 270, 0), 0);
}

}  // namespace
