#include "platform/runtime_error.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace kit {

std::string_view ErrorMessage(int code) {
  switch (code) {
    case kErrIllegalFunctionCall: return "Illegal function call";
    case kErrOutOfMemory: return "Out of memory";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIo: return "Device I/O error";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    default: return "Unprintable error";
  }
}

void RuntimeError(int code, const char* where) {
  PrintLine("");
  PrintLine(std::string(ErrorMessage(code)) + " in module KORVEL at " + where);
  if (!ConsoleRedirected()) {
    PrintLine("Hit any key to return to system");
    // A moment for the report to be read, then only a fresh key counts.
    for (int i = 0; i < 30; ++i) WaitRetrace();
    try {
      while (!InKey().empty()) {
      }
      while (InKey().empty()) {
      }
    } catch (const QuitRequested&) {
      // Closing the window answers the report as a key does: the program
      // still ends with the error, not through the shutdown.
    }
  }
  throw ProgramEnd{code};
}

}  // namespace kit
