#pragma once

#include "flow/screens.h"

// The two title pictures, each until a key, a left click or the time-out.
Screen ShowIntro();
