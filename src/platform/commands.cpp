/*
 * Runs a command line through the attached host and maps the outcome to a normal return or a
 * run-time error.
 */
#include "platform/commands.h"

#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace kit {

void Shell(std::string_view command, const char* where) {
  switch (AttachedHost().RunCommand(command)) {
    case CommandOutcome::Ran: return;
    case CommandOutcome::NoMemory: RuntimeError(kErrOutOfMemory, where);
    case CommandOutcome::NotStarted: RuntimeError(kErrIllegalFunctionCall, where);
  }
}

}  // namespace kit
