// The program's data files in a fresh folder, and readings of the screens
// that a run captured.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/fixtures.h"
#include "support/sim.h"

namespace world {

// The current directory for the life of the object, holding digital.fnt
// (fixtures::DistinctFont(8, 16)), two small intro pictures and a 640x480
// menu background (fixtures::PatternPcx, whose palette keeps the
// furniture's colours apart).
class World {
 public:
  World();

 private:
  fixtures::TempDir dir_;
};

// Script lines from power-on through the intro (a key for each picture) to
// the menu's polling loop, the pointer resting at the centre, (319, 239).
extern const std::string kToMenu;
// Opens the quit confirmation from the menu and answers it with Y.
extern const std::string kQuit;

// Script lines for a left-button drag given as "pressX pressY releaseX
// releaseY": move, press, move, release.
std::string Drag(const std::string& points);

int Px(const hosts::scripted::Capture& c, int x, int y);
std::vector<std::uint8_t> Region(const hosts::scripted::Capture& c, int x1, int y1, int x2, int y2);

// What a capture shows, told by the corners of the panel in front.
enum class Showing { Menu, InfoBox, AboutBox, QuitBox, Other };
Showing WhatIsShown(const hosts::scripted::Capture& c);
const char* Name(Showing s);
void PrintTo(Showing s, std::ostream* os);

// Whether a caption or label of `length` characters at (x, y) shows the
// highlight colour 171 anywhere in its cell block.
bool Lit(const hosts::scripted::Capture& c, int x, int y, int length);
// The menu's labels and the buttons' captions.
bool ActionLit(const hosts::scripted::Capture& c);
bool AboutLit(const hosts::scripted::Capture& c);
bool QuitLit(const hosts::scripted::Capture& c);
bool YesLit(const hosts::scripted::Capture& c);
bool NoLit(const hosts::scripted::Capture& c);

// How many pixels of text drawn at (x, y), fg on 240, differ from the
// capture, in the top `rows` rows of its cells.
int TextMismatches(const hosts::scripted::Capture& c, std::string_view text, int x, int y, int fg, int rows = 16);

using simtest::EventTime;

}  // namespace world
