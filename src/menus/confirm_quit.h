#pragma once

#include <cstdint>

#include "flow/screens.h"

// The pointer position of the previous poll: the box's buttons follow the
// pointer only when it has moved.
extern std::int16_t LastMouseX;
extern std::int16_t LastMouseY;

// "DO YOU REALLY WANT TO QUIT?" with YES and NO, and the keys Y and N.
Screen ConfirmQuit();
