// The kit's life cycle: a host is attached for one run of the program.
#pragma once

#include "host_api/host.h"

namespace kit {

// Power-on: every piece of kit state is reset to what the machine has at start.
void Attach(Host& host);
void Detach();
bool Attached();

}  // namespace kit
