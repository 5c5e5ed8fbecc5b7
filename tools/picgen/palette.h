// The 256-colour palette of a picture and the reduction of a true-colour
// canvas to it.
#pragma once

#include <vector>

#include "pcx.h"
#include "raster.h"

namespace picgen {

// Entries the program draws its furniture and pointer with, whatever
// picture is on the screen; every picture's palette gives them these colours.
struct FixedEntry {
  int index;
  Dac colour;
};
const std::vector<FixedEntry>& FurnitureEntries();

// A colour that the VGA can show exactly: components 0 to 63.
Rgb FromDac(Dac d);
Dac ToDac(Rgb c);
// The nearest colour the VGA can show, for flat areas that should come out
// undithered.
inline Rgb Exact(Rgb c) { return FromDac(ToDac(c)); }

struct Reduced {
  Indexed pixels{kWidth, kHeight};
  DacPalette palette{};
};

// Chooses the free entries for the canvas's colours (the furniture entries
// stay as they are) and reduces the canvas to them with ordered dithering.
// `keep` lists colours that must get an entry of their own even when few
// pixels use them (small lights, highlights). `emphasis`, if given, makes
// the colours of some pixels weigh more when the entries are chosen.
Reduced Reduce(const Canvas& canvas, const std::vector<Rgb>& keep = {}, const Mask* emphasis = nullptr);

}  // namespace picgen
