// What has to happen however the program ends, even from a signal handler
// or a library that is about to end the process: the terminal put back as
// it was found and a running flight engine ended. Everything here that a
// handler calls is async-signal-safe.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string_view>

namespace hosts::process::rescue {

// The player's terminal settings to put back on standard input, and the
// bytes that undo what the program did to the screen (attributes, cursor).
void KeepTerminal(const termios& found, std::string_view resetBytes);
// Nothing to put back: the terminal is the player's again.
void ForgetTerminal();
// Puts back what KeepTerminal kept, if anything, and forgets it.
// Async-signal-safe.
void RestoreTerminal();
// Puts back the player's settings for a while (a stop), keeping them for later.
void PutBackTerminal();

// The process group of a running child program, or 0.
void KeepChildGroup(pid_t group);
// Ends that group: SIGTERM, then SIGKILL after kChildGraceMs. Async-signal-safe.
void EndChildGroup();
// Whether no process of the group is left (one that has ended but has not
// been waited for still counts). Async-signal-safe.
bool GroupGone(pid_t group);

// How long a child program's group has to end after it was asked to (time
// to save and close) before it is killed.
constexpr int kChildGraceMs = 2000;

// The display went away: terminal restored, a flight ended, one line for
// the player, exit status 3.
[[noreturn]] void DisplayLost();

// Runs the program; an exception that nothing else caught ends it with the
// terminal restored (the host is gone by then), one line and status 4. The
// same holds for one that escapes where no catch can reach (std::terminate).
int RunGuarded(const std::function<int()>& run);

// The exit statuses that these ways out end with.
constexpr int kDisplayLostStatus = 3;
constexpr int kInternalErrorStatus = 4;

}  // namespace hosts::process::rescue
