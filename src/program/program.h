#pragma once

#include "host_api/host.h"

// One whole run of the program on the given host, from power-on to its end.
// Returns the exit status.
int RunProgram(kit::Host& host);
