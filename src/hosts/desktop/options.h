// korvel's command line, GNU style: only how the window is shown; the
// program itself does not change with it.
#pragma once

#include <span>
#include <string>

#include "hosts/desktop/settings.h"

namespace hosts::desktop {

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse } action = Action::Run;
  WindowSettings window;  // what the options say; they win over the settings file
  std::string problem;    // for Refuse: what is wrong, in one line
};

// `args` are the arguments after the program's name. Long options may be
// shortened to any unambiguous start (--full); --scale takes its number as
// --scale=N or as the next argument; "--" ends the options. The last of
// --fullscreen and --window wins.
CommandLine ParseCommandLine(std::span<const char* const> args);

// What --help and --version print.
std::string HelpText();
std::string VersionText();

}  // namespace hosts::desktop
