#pragma once

#include "flow/screens.h"

// Runs the flight engine, then takes the screen and the mouse back.
Screen StartFlight();
