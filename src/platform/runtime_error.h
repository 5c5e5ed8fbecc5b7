// Fatal run-time errors: the report, and the end of the program with the
// error's number (host_api/error_numbers.h) as its exit status.
#pragma once

#include <string_view>

#include "host_api/error_numbers.h"
#include "host_api/host.h"

namespace kit {

// The run-time library's message for an error number.
std::string_view ErrorMessage(int code);

// Reports a fatal run-time error in the text console, waits for a key (or a
// close request) when the console is a terminal, and ends the program with
// the error number as its exit status (ProgramEnd).
[[noreturn]] void RuntimeError(int code, const char* where);

}  // namespace kit
