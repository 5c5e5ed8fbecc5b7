#pragma once

#include <string>

#include "platform/pictures.h"

// The colour tables ShowPicture works with; nothing else uses them.
extern kit::Palette PicturePalette;
extern kit::Palette ScreenPalette;

// Shows a PCX picture full screen with a fade out and in, or beeps and
// reports on the screen why it cannot. Either way the view is the whole
// screen afterwards.
void ShowPicture(const std::string& file);
