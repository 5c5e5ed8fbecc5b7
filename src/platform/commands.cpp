#include "platform/commands.h"

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace kit {

void Shell(std::string_view command, const char* where) {
  // The platform's own interpreter: it runs the one command and ends.
  const std::vector<std::string> argv = {"/bin/sh", "-c", std::string(command)};
  switch (AttachedHost().RunCommand(command, argv)) {
    case CommandOutcome::Ran:
      return;
    case CommandOutcome::NoMemory:
      RuntimeError(kErrOutOfMemory, where);
    case CommandOutcome::NotStarted:
      RuntimeError(kErrIllegalFunctionCall, where);
  }
}

}  // namespace kit
