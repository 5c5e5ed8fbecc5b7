// Child programs: started with posix_spawn and waited for without blocking
// the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host_api/host.h"

namespace hosts::process {

// Starts argv[0] with the arguments, this program's environment and current
// directory, and nothing else, in a process group of its own that has the
// terminal while it runs; then calls `service` until the child has ended.
//
// The program waits for the child, not for what the child leaves behind:
// when it ends, the rest of its group gets SIGHUP, as a terminal's jobs do
// when the terminal hangs up, and the program goes on at once.
//
// A signal that ends this program (signals::Ending) is passed on to the
// whole group; what of the group has not ended after rescue::kChildGraceMs
// is killed (SIGKILL), and RunChild returns.
kit::CommandOutcome RunChild(const std::vector<std::string>& argv, const std::function<void()>& service);

}  // namespace hosts::process
