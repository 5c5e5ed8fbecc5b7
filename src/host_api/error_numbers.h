// The run-time library's error numbers, as the program reports them and a
// host answers a file it cannot open.
#pragma once

namespace kit {

constexpr int kErrIllegalFunctionCall = 5;
constexpr int kErrOutOfMemory = 7;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIo = 57;
constexpr int kErrInputPastEnd = 62;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrPathFileAccess = 75;

}  // namespace kit
