/*
 * Builds the test world and reads captured screens. World fills a fresh current folder with the
 * files the program loads, and Drag and the constants produce script text. The readers turn pixel
 * indices at fixed places into answers: which panel is in front, which label is lit, and how far
 * drawn text is from what the font predicts. Every reader goes through Px, so a capture that is
 * not 640x480 reads as -1 everywhere.
 */
#include "program/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace world {

// dir_ is constructed before this body runs, so these files are written into the new temporary
// folder, not into the folder the test started in.
World::World() {
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 16));
  fixtures::WriteFile("TZ.PCX", fixtures::EncodePcx(fixtures::PatternPcx(16, 16)));
  fixtures::WriteFile("P011.PCX", fixtures::EncodePcx(fixtures::PatternPcx(16, 16)));
  fixtures::WriteFile("P001B.PCX", fixtures::EncodePcx(fixtures::PatternPcx(640, 480)));
}

const std::string kToMenu =
    "wait 0.5\n"
    "key space\n"
    "wait 0.5\n"
    "key space\n"
    "wait 0.5\n";

const std::string kQuit =
    "key q\n"
    "key y\n";

// Tokens are split on whitespace; a string with fewer than four leaves the missing coordinates
// empty in the script text.
std::string Drag(const std::string& points) {
  std::istringstream in(points);
  std::string px, py, rx, ry;
  in >> px >> py >> rx >> ry;
  return "move " + px + " " + py + "\npress left\nmove " + rx + " " + ry + "\nrelease left\n";
}

int Px(const hosts::scripted::Capture& c, int x, int y) {
  if (c.pixels.size() != 640u * 480u) return -1;
  return c.pixels[static_cast<std::size_t>(y) * 640 + x];
}

// Bounds are inclusive and rows run top to bottom; a -1 from Px is stored as 255.
std::vector<std::uint8_t> Region(const hosts::scripted::Capture& c, int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> r;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) r.push_back(static_cast<std::uint8_t>(Px(c, x, y)));
  return r;
}

Showing WhatIsShown(const hosts::scripted::Capture& c) {
  // Left and right ends of each panel's bottom edge, and a point along it
  // away from where the pointer starts.
  const auto panel = [&](int x1, int x2, int y) {
    return Px(c, x1, y) == 242 && Px(c, x2, y) == 236 && Px(c, x1 + 5, y) == 242;
  };
  // The first test that passes wins, so the menu, which also needs a point at (400, 134), is tried
  // before the boxes.
  if (panel(400, 545, 280) && Px(c, 400, 134) == 242) return Showing::Menu;
  if (panel(195, 445, 265)) return Showing::InfoBox;
  if (panel(195, 445, 280)) return Showing::AboutBox;
  if (panel(200, 440, 250)) return Showing::QuitBox;
  return Showing::Other;
}

const char* Name(Showing s) {
  switch (s) {
    case Showing::Menu: return "the menu";
    case Showing::InfoBox: return "the INFO box";
    case Showing::AboutBox: return "the ABOUT box";
    case Showing::QuitBox: return "the quit confirmation";
    case Showing::Other: break;
  }
  return "something else";
}

void PrintTo(Showing s, std::ostream* os) { *os << Name(s); }

// Cells are 8 by 16 pixels, so ActionLit's six-character block spans x 445..492 and y 150..165.
bool Lit(const hosts::scripted::Capture& c, int x, int y, int length) {
  const auto block = Region(c, x, y, x + 8 * length - 1, y + 15);
  return std::find(block.begin(), block.end(), 171) != block.end();
}

bool ActionLit(const hosts::scripted::Capture& c) { return Lit(c, 445, 150, 6); }
bool AboutLit(const hosts::scripted::Capture& c) { return Lit(c, 445, 250, 5); }
bool QuitLit(const hosts::scripted::Capture& c) { return Lit(c, 495, 285, 4); }
bool YesLit(const hosts::scripted::Capture& c) { return Lit(c, 362, 255, 3); }
bool NoLit(const hosts::scripted::Capture& c) { return Lit(c, 405, 255, 2); }

int TextMismatches(const hosts::scripted::Capture& c, std::string_view text, int x, int y, int fg, int rows) {
  return fixtures::TextMismatches([&](int px, int py) { return Px(c, px, py); }, text, 8, rows, x, y, fg, 240);
}

}  // namespace world
