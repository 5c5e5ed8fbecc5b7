// Signals as the real machine meets them: those that end the program, the
// terminal's job control and size changes, and crashes. The handlers only
// take note and wake the host, which acts at its next poll; only a crash is
// handled on the spot.
#pragma once

namespace hosts::process::signals {

// Installs the handlers (the first call also makes the wake-up pipe);
// Uninstall puts back those found.
void Install();
void Uninstall();

// Readable from the moment a signal arrives until Drain: whatever the host
// waits in polls it too, so that no wait outlasts a signal.
int WakeFd();
// True when a signal arrived since the last Drain; empties the pipe.
bool Drain();

// The signal that ends the program (SIGHUP, SIGINT, SIGQUIT, SIGTERM) or 0.
int Ending();
// The exit status the program ends with for it, as a shell reports a
// process that signal ended: 128 + its number (130 for Ctrl+C); 0 for none.
int EndingStatus();
// Each true once for the notes taken since: the terminal's stop key
// (SIGTSTP), a continue (SIGCONT) and a change of the terminal's size
// (SIGWINCH).
bool TakeStop();
bool TakeContinue();
bool TakeResize();

// Stops the program as the stop key does by default, so that the shell sees
// it stopped; returns once it is continued.
void StopNow();

}  // namespace hosts::process::signals
