/*
 * Keeps the text grid and the cursor in machine.text. Each change is reported to the attached host
 * as a TextEvent with a 1-based row and column.
 */
#include "platform/console.h"

#include <algorithm>

#include "platform/machine.h"

namespace kit {

namespace {

void NewLine() {
  TextScreen& t = machine.text;
  t.col = 0;
  // Moving past the last row shifts every row up by one, blanks the bottom row and keeps the
  // cursor there.
  if (++t.row == kTextRows) {
    std::copy(t.cells.begin() + 1, t.cells.end(), t.cells.begin());
    t.cells.back().fill(' ');
    t.row = kTextRows - 1;
    AttachedHost().Text({TextEvent::Scroll});
  }
}

// Writes at the cursor; a line longer than the screen wraps to the next row.
void Put(std::string_view text) {
  TextScreen& t = machine.text;
  while (!text.empty()) {
    // A wrap happens only when more text remains. For example, 100 characters written from column
    // 0 of an 80-column row write 80, wrap, then write 20.
    if (t.col == kTextCols) {
      NewLine();
      AttachedHost().Text({TextEvent::Wrap, t.row + 1, 1});
    }
    const std::size_t n = std::min<std::size_t>(text.size(), kTextCols - t.col);
    std::copy_n(text.begin(), n, t.cells[t.row].begin() + t.col);
    AttachedHost().Text({TextEvent::Write, t.row + 1, t.col + 1, text.substr(0, n)});
    t.col += static_cast<int>(n);
    text.remove_prefix(n);
  }
}

}  // namespace

void ClearTextScreen() {
  for (auto& row : machine.text.cells) row.fill(' ');
  machine.text.row = machine.text.col = 0;
  AttachedHost().Text({TextEvent::Clear});
}

void PrintAt(int row, int col, std::string_view text) {
  // Positions out of range pin to the screen's edges, so row 0 prints on row 1.
  machine.text.row = std::clamp(row, 1, kTextRows) - 1;
  machine.text.col = std::clamp(col, 1, kTextCols) - 1;
  PrintLine(text);
}

void PrintLine(std::string_view text) {
  Put(text);
  NewLine();
  AttachedHost().Text({TextEvent::NewLine, machine.text.row + 1, 1});
}

bool ConsoleRedirected() { return machine.facts.stdinRedirected || machine.facts.stdoutRedirected; }

}  // namespace kit
