// Child programs: started with posix_spawn and waited for without blocking
// the window.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace korvel {

// Starts argv[0] with the arguments, this program's environment and current
// directory, and nothing else, in a process group of its own that has the
// terminal while it runs; then calls `service` until the child has ended.
// `service` gets the group's id so it can pass a signal on.
kit::CommandOutcome RunChild(const std::vector<std::string>& argv, const std::function<void(pid_t)>& service);

}  // namespace korvel
