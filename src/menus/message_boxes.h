#pragma once

#include "flow/screens.h"

// "This feature is not available", for CAMPAIGN, ROSTER and OPTIONS.
Screen ShowInfoBox();
// The program's name, version and copyright.
Screen ShowAboutBox();
