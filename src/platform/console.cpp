#include "platform/console.h"

#include <algorithm>

#include "platform/state.h"

namespace kit {

namespace {

void NewLine() {
  TextScreen& t = g.text;
  t.col = 0;
  if (++t.row == kTextRows) {
    std::copy(t.cells.begin() + 1, t.cells.end(), t.cells.begin());
    t.cells.back().fill(' ');
    t.row = kTextRows - 1;
    H().Text({TextEvent::Scroll});
  }
}

// Writes at the cursor; a line longer than the screen wraps to the next row.
void Put(std::string_view text) {
  TextScreen& t = g.text;
  while (!text.empty()) {
    if (t.col == kTextCols) {
      NewLine();
      H().Text({TextEvent::Wrap, t.row + 1, 1});
    }
    const std::size_t n = std::min<std::size_t>(text.size(), kTextCols - t.col);
    std::copy_n(text.begin(), n, t.cells[t.row].begin() + t.col);
    H().Text({TextEvent::Write, t.row + 1, t.col + 1, text.substr(0, n)});
    t.col += static_cast<int>(n);
    text.remove_prefix(n);
  }
}

}  // namespace

void ClearTextScreen() {
  for (auto& row : g.text.cells) row.fill(' ');
  g.text.row = g.text.col = 0;
  H().Text({TextEvent::Clear});
}

void PrintAt(int row, int col, std::string_view text) {
  g.text.row = std::clamp(row, 1, kTextRows) - 1;
  g.text.col = std::clamp(col, 1, kTextCols) - 1;
  PrintLine(text);
}

void PrintLine(std::string_view text) {
  Put(text);
  NewLine();
  H().Text({TextEvent::NewLine, g.text.row + 1, 1});
}

bool ConsoleRedirected() { return g.facts.stdinRedirected || g.facts.stdoutRedirected; }

}  // namespace kit
