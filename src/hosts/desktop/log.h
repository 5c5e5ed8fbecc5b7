// The program's log: what the libraries under it say, and notes of its own.
// The text screen is the player's terminal and shows nothing but the
// program's own text, so standard error goes into a file instead.
#pragma once

#include <string>
#include <string_view>

namespace hosts::desktop::log {

// Sends standard error into $XDG_STATE_HOME/korvel/korvel.log (a log grown
// past 1 MiB is first moved aside to korvel.log.1) and keeps the original
// standard error for the program's own last word. When no log can be
// opened, standard error goes nowhere. Call it first thing, before any
// library is started; again does nothing.
void Start();

// The log file, or "" when none could be opened.
const std::string& Path();

// A line of the program's own into the log, time-stamped.
void Line(std::string_view text);

// One line for the player on the original standard error ("korvel: " is
// put before it), and into the log. For after the terminal is restored.
void Tell(std::string_view text);

// Standard error as the program found it: a child program gets it back.
int OriginalStderr();

}  // namespace hosts::desktop::log
