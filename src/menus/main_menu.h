#pragma once

#include "flow/screens.h"

// The menu over a freshly shown background picture.
Screen ShowMainMenu();
// The menu over whatever background is on the screen, and its polling loop.
Screen DrawMainMenu();
