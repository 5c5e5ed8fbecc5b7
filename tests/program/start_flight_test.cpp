// Starting a flight on the scripted PC: the flight engine through the
// command interpreter, and the menu built anew afterwards.
#include <gtest/gtest.h>

#include <string>

#include "program/world.h"
#include "support/same_pixels.h"
#include "support/screen_points.h"

namespace {

using namespace points;
using world::Showing;
using world::WhatIsShown;

class FlightTest : public ::testing::Test {
 protected:
  world::World files;
};

TEST_F(FlightTest, AfterAFlightTheMenuIsBuiltAnewOverAFreshBackground) {
  for (const int seconds : {0, 30}) {
    SCOPED_TRACE("a flight of " + std::to_string(seconds) + " s");
    // The pointer stands over ACTION when it is clicked; the first menu was
    // drawn with it at the centre, where mouse support puts it afresh.
    const auto run = simtest::RunScript("flight " + std::to_string(seconds) + "\n" + world::kToMenu + "shot menu\n" +
                                        Click(kAction) +
                                        "wait 0.5\n"
                                        "shot back\n" +
                                        world::kQuit);
    EXPECT_EQ(run.status, 0);
    const auto commands = run.EventsOf("command");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NE(commands[0].find("\"line\":\"fly -v -d\""), std::string::npos);

    // What follows the command: the background shown again with its fades,
    // once the command has taken its time.
    const auto& events = run.host->Events();
    std::size_t at = 0;
    while (events[at] != commands[0]) ++at;
    ASSERT_LT(at + 3, events.size());
    EXPECT_NE(events[at + 1].find("\"pcx\",\"file\":\"P001B.PCX\""), std::string::npos) << events[at + 1];
    EXPECT_NE(events[at + 2].find("\"fade\",\"speed\":-100"), std::string::npos) << events[at + 2];
    EXPECT_NE(events[at + 3].find("\"fade\",\"speed\":100"), std::string::npos) << events[at + 3];
    EXPECT_GE(world::EventTime(events[at + 1]) - world::EventTime(commands[0]), seconds);

    const auto& menu = run.Shot("menu");
    const auto& back = run.Shot("back");
    ASSERT_EQ(WhatIsShown(menu), Showing::Menu);
    EXPECT_TRUE(fixtures::SamePixels(back.pixels, menu.pixels, 640))
        << "nothing highlighted, the pointer at (319, 239)";
    EXPECT_TRUE(back.colours == menu.colours);
  }
}

TEST_F(FlightTest, AnInterpreterThatCannotBeStartedIsAFatalError) {
  struct Case {
    const char* interpreter;
    int status;
    const char* message;
  };
  const Case cases[] = {{"missing", 5, "Illegal function call"}, {"no-memory", 7, "Out of memory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interpreter);
    const auto run = simtest::RunScript("interpreter " + std::string(c.interpreter) + "\n" + world::kToMenu +
                                        Click(kAction) + world::kQuit);
    EXPECT_EQ(run.status, c.status);
    // A blank line, then the report.
    EXPECT_NE(run.out.find("\n\n" + std::string(c.message) + " in module KORVEL at "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Thank you"), std::string::npos);
    // The program ends at once, still in the graphics mode.
    const auto& events = run.host->Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_NE(events[events.size() - 2].find("\"command\""), std::string::npos);
    EXPECT_NE(events.back().find("\"exit\",\"status\":" + std::to_string(c.status)), std::string::npos);
  }
}

}  // namespace
