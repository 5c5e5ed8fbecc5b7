/*
 * Builds the flat intro pictures and the menu background in memory, encodes them as PCX and writes
 * each requested file, with the font, into dir.
 */
#include "e2e/window_fixtures.h"

namespace e2e {

fixtures::Pcx FlatPicture(Rgb6 colour) {
  fixtures::Pcx p;
  p.width = 640;
  p.height = 480;
  p.pixels.assign(640 * 480, 1);
  // Entry 1 takes bytes 3..5, three bytes per entry, so kTzColour sets bytes 3, 4 and 5.
  for (int c = 0; c < 3; ++c) p.palette[3 + c] = colour[c];
  return p;
}

fixtures::Pcx MenuBackground() { return fixtures::PatternPcx(640, 480); }

void WriteWindowFixtures(const std::filesystem::path& dir, FixtureFiles which) {
  if (which.font) fixtures::WriteFile(dir / "digital.fnt", fixtures::DistinctFont(8, 14));
  if (which.tz) fixtures::WriteFile(dir / "TZ.PCX", fixtures::EncodePcx(FlatPicture(kTzColour)));
  if (which.p011) fixtures::WriteFile(dir / "P011.PCX", fixtures::EncodePcx(FlatPicture(kP011Colour)));
  if (which.p001b) fixtures::WriteFile(dir / "P001B.PCX", fixtures::EncodePcx(MenuBackground()));
}

}  // namespace e2e
