// The program's three pictures, each drawn in true colour; main reduces
// them to 256 colours and writes them.
#pragma once

#include <optional>
#include <vector>

#include "raster.h"

namespace picgen {

struct Picture {
  Canvas canvas{kWidth, kHeight};
  std::vector<Rgb> keep;         // colours that must get entries of their own
  std::optional<Mask> emphasis;  // pixels whose colours weigh more
};

Picture MakerScreen();     // TZ.PCX: the maker's presentation
Picture TitleScreen();     // P011.PCX: the title over a jet and a landscape
Picture MenuBackground();  // P001B.PCX: dusk over the airfield, behind the menu

}  // namespace picgen
