#pragma once

#include <string>

// Shows a PCX picture full screen with a fade out and in, or beeps and
// reports on the screen why it cannot. Either way the view is the whole
// screen afterwards.
void ShowPicture(const std::string& file);
