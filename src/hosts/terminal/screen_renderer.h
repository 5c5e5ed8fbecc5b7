// The PC's 80x25 text screen on the player's terminal, written with the
// terminal's own control sequences as terminfo describes them.
#pragma once

#include <string>

#include "host_api/host.h"

namespace hosts::terminal {

// What drawing the screen needs of a terminal; empty where it lacks it.
struct TermCaps {
  std::string cup;    // cursor addressing, with the row and column as parameters
  std::string clear;  // clears the screen and puts the cursor home
  std::string sgr0;   // attributes off
  std::string cnorm;  // the cursor shown as usual
  int cols = 0;       // the terminal type's size, for a terminal that tells none
  int rows = 0;
};

// The capabilities of the terminal type `term` (as $TERM names it); none for
// an unset or unknown type.
TermCaps LoadTermCaps(const char* term);

// How the text screen reaches a terminal: drawn where the PC had it, or as
// plain lines, as into a pipe, where it would not fit or cannot be placed.
enum class Rendering { Plain, Screen };
Rendering ChooseRendering(const TermCaps& caps, int cols, int rows);

class ScreenRenderer {
 public:
  ScreenRenderer() = default;
  explicit ScreenRenderer(TermCaps caps) : caps_(std::move(caps)) {}

  // Appends the bytes that show the change to `out`.
  void Apply(const kit::TextEvent& event, std::string& out);
  // Only follows the change's cursor, for while the screen is not drawn.
  void TrackCursor(const kit::TextEvent& event);
  // Appends the whole screen as it stands, on a cleared terminal, with the
  // cursor where the program has it.
  void Redraw(std::string& out);
  const TermCaps& Caps() const { return caps_; }
  // Attributes off and the cursor shown: how the program leaves the terminal.
  std::string Reset() const { return caps_.sgr0 + caps_.cnorm; }
  // Appends the screen's lines, plainly, on a cleared terminal, down to the
  // cursor's row at least; returns the row a plain line would go on at.
  int PlainLines(std::string& out) const;

  // The row of the program's cursor (from 1).
  int Row() const { return row_; }

 private:
  void MoveTo(int row, int col, std::string& out) const;

  TermCaps caps_;
  int row_ = 1, col_ = 1;
};

}  // namespace hosts::terminal
