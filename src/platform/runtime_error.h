// Fatal run-time errors and the end of the program.
#pragma once

#include <string_view>

namespace kit {

// Thrown to unwind to main when the program ends other than by returning.
struct ProgramEnd {
  int status;
};

// Thrown from a poll after FeedQuitRequest, to unwind to the program's
// shutdown.
struct QuitRequested {};

// The run-time library's message for an error number.
std::string_view ErrorMessage(int code);

// Reports a fatal run-time error in the text console, waits for a key (or a
// close request) when the console is a terminal, and ends the program with
// the error number as its exit status.
[[noreturn]] void RuntimeError(int code, const char* where);

constexpr int kErrIllegalFunctionCall = 5;
constexpr int kErrOutOfMemory = 7;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIo = 57;
constexpr int kErrInputPastEnd = 62;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrPathFileAccess = 75;

}  // namespace kit
