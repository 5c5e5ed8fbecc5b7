// Where the tests point and click on the 640x480 screen. The program keeps
// its targets' zones to itself; these points are the tests' own, each well
// inside its target (or outside every one), so that a zone moved or shrunk
// by mistake shows as a test that no longer reaches it. Points on a zone's
// border are written out where a test probes that border.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/drawing.h"

namespace points {

// A point of the screen, as the program's own drawing has it.
using kit::Point;
// The same from coordinates a test worked out.
inline Point PointAt(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// The menu's targets: ACTION starts a flight, CAMPAIGN, ROSTER and OPTIONS
// open the "not available" box, ABOUT its box, and QUIT the confirmation.
inline constexpr Point kAction{470, 157};
inline constexpr Point kCampaign{470, 187};
inline constexpr Point kRoster{470, 207};
inline constexpr Point kOptions{470, 237};
inline constexpr Point kAbout{470, 257};
inline constexpr Point kQuitButton{510, 292};

// The boxes' buttons: OK of the INFO and of the ABOUT box, YES and NO of the
// quit confirmation.
inline constexpr Point kInfoOk{418, 278};
inline constexpr Point kAboutOk{418, 293};
inline constexpr Point kYes{375, 262};
inline constexpr Point kNo{415, 262};

// Where the pointer starts: the middle of the screen.
inline constexpr Point kCentre{319, 239};
// Outside every target and every box: below and left of them, and above them.
inline constexpr Point kOutside{100, 400};
inline constexpr Point kOutsideAbove{300, 100};

inline std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Script lines for the scripted PC; `alongside` joins more steps to the same
// line, e.g. "press left".
inline std::string Move(Point p, std::string_view alongside = {}) {
  return "move " + At(p) + (alongside.empty() ? "" : " ; " + std::string(alongside)) + "\n";
}
inline std::string Click(Point p) { return "click " + At(p) + "\n"; }

}  // namespace points
