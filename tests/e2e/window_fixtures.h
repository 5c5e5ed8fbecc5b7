// The data files the real program is run with in the window tests: our own
// font and pictures with known palettes, so that the screen can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "support/fixtures.h"

namespace e2e {

using Rgb6 = std::array<std::uint8_t, 3>;  // a colour-table entry, 0..63 each

// The intro pictures are each one flat colour (index 1).
constexpr Rgb6 kTzColour{63, 16, 0};
constexpr Rgb6 kP011Colour{0, 48, 63};

struct FixtureFiles {
  bool font = true, tz = true, p011 = true, p001b = true;
};

// A 640x480 picture of colour index 1 in `colour`.
fixtures::Pcx FlatPicture(Rgb6 colour);
// The menu's background: fixtures::PatternPcx(640, 480), every index a
// different colour.
fixtures::Pcx MenuBackground();

// Writes digital.fnt, TZ.PCX, P011.PCX and P001B.PCX (those asked for) into dir.
void WriteWindowFixtures(const std::filesystem::path& dir, FixtureFiles which = {});

}  // namespace e2e
