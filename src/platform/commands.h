// Running a command line through the command interpreter.
#pragma once

#include <string_view>

namespace kit {

// Runs the command and waits for it to end. When the interpreter itself
// cannot be started this is a fatal run-time error (7 for lack of memory,
// 5 otherwise) and does not return.
void Shell(std::string_view command, const char* where);

}  // namespace kit
