/*
 * Reads a terminal type's terminfo capabilities and turns the kit's text-screen changes into the
 * control sequences that show them. LoadTermCaps copies the needed strings and sizes out of
 * terminfo. ChooseRendering allows Screen drawing only when cursor addressing and clearing exist
 * and the terminal is at least as large as the text screen. ScreenRenderer::Apply emits bytes for
 * each change and then records the cursor through TrackCursor. Redraw and PlainLines rebuild the
 * output from the kit's current rows, using that recorded cursor.
 */
#include "hosts/terminal/screen_renderer.h"

#include <unistd.h>

#include <algorithm>

#include "host_api/display_model.h"

// Last: it defines macros with everyday names.
#include <term.h>

namespace hosts::terminal {

namespace {

// A string capability; "" when the terminal lacks it.
std::string StringCap(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr returns null for an absent capability and (char*)-1 for a name that is not a string
  // capability; both count as lacking it.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// tigetnum's negative answers for absent or non-numeric capabilities become 0.
int NumberCap(const char* name) { return std::max(0, tigetnum(name)); }

// Padding ("$<5>") is a delay for the terminals of old; today's want none.
std::string WithoutPadding(std::string s) {
  // Removes every "$<...>" pair, so "ab$<5>cd" becomes "abcd"; an unterminated "$<" ends the loop
  // with the rest left as it is.
  for (std::size_t at; (at = s.find("$<")) != std::string::npos;) {
    const std::size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

// For an all-space string find_last_not_of gives npos, and npos + 1 wraps to 0, giving ""; "ab  "
// gives "ab".
std::string TrimRight(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

}  // namespace

TermCaps LoadTermCaps(const char* term) {
  TermCaps caps;
  if (term == nullptr || *term == '\0') return caps;
  // setupterm replaces cur_term, so the previous one is saved and put back, and the newly loaded
  // one is freed only after its strings have been copied into caps.
  TERMINAL* const before = cur_term;
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) == 0) {
    caps.cup = WithoutPadding(StringCap("cup"));
    caps.clear = WithoutPadding(StringCap("clear"));
    caps.sgr0 = WithoutPadding(StringCap("sgr0"));
    caps.cnorm = WithoutPadding(StringCap("cnorm"));
    caps.cols = NumberCap("cols");
    caps.rows = NumberCap("lines");
  }
  // The description is copied; nothing else here uses terminfo's own state.
  TERMINAL* const loaded = set_curterm(before);
  if (loaded != nullptr && loaded != before) del_curterm(loaded);
  return caps;
}

Rendering ChooseRendering(const TermCaps& caps, int cols, int rows) {
  const bool placeable = !caps.cup.empty() && !caps.clear.empty();
  // A terminal smaller than the text screen in either direction, or lacking cup or clear, gets
  // Plain.
  return placeable && cols >= kit::kTextCols && rows >= kit::kTextRows ? Rendering::Screen : Rendering::Plain;
}

void ScreenRenderer::MoveTo(int row, int col, std::string& out) const {
  // The program counts rows and columns from 1 and cup from 0. The column is clamped so that a
  // cursor just past the last column, after a write to the row's end, stays on it. A null tiparm
  // result appends nothing.
  if (const char* s = tiparm(caps_.cup.c_str(), row - 1, std::min(col, kit::kTextCols) - 1)) out += s;
}

void ScreenRenderer::TrackCursor(const kit::TextEvent& e) {
  switch (e.kind) {
    case kit::TextEvent::Clear: row_ = col_ = 1; break;
    case kit::TextEvent::Write:
      row_ = e.row;
      // The cursor ends after the text: a write at column 5 of three characters leaves it at 8.
      col_ = e.col + static_cast<int>(e.text.size());
      break;
    case kit::TextEvent::NewLine:
    case kit::TextEvent::Wrap:
      row_ = e.row;
      col_ = e.col;
      break;
    // A scroll leaves the tracked cursor where it was.
    case kit::TextEvent::Scroll: break;
  }
}

void ScreenRenderer::Apply(const kit::TextEvent& e, std::string& out) {
  switch (e.kind) {
    case kit::TextEvent::Clear: out += caps_.clear; break;
    case kit::TextEvent::Write:
      MoveTo(e.row, e.col, out);
      out += e.text;
      break;
    case kit::TextEvent::NewLine:
    case kit::TextEvent::Wrap: MoveTo(e.row, e.col, out); break;
    case kit::TextEvent::Scroll: {
      // Every row moved up: the screen is written again as it now stands.
      const auto rows = kit::TextScreenRows();
      // Rows are written untrimmed so that their spaces overwrite what the scroll left on the
      // terminal.
      for (int r = 0; r < kit::kTextRows; ++r) {
        MoveTo(r + 1, 1, out);
        out += rows[r];
      }
      break;
    }
  }
  // The cursor is tracked after the output so that Redraw can put it back.
  TrackCursor(e);
}

void ScreenRenderer::Redraw(std::string& out) {
  out += caps_.clear;
  const auto rows = kit::TextScreenRows();
  for (int r = 0; r < kit::kTextRows; ++r) {
    const std::string text = TrimRight(rows[r]);
    // Blank rows are skipped; the clear has already blanked them.
    if (text.empty()) continue;
    MoveTo(r + 1, 1, out);
    out += text;
  }
  MoveTo(row_, col_, out);
}

int ScreenRenderer::PlainLines(std::string& out) const {
  const auto rows = kit::TextScreenRows();
  // Starting at row_ - 1 prints at least the rows above the cursor. With row_ 3 and text down to
  // row 5, five lines print and 6 is returned; on an empty screen with row_ 1, nothing prints and
  // 1 is returned.
  int last = row_ - 1;
  for (int r = 0; r < kit::kTextRows; ++r)
    if (!TrimRight(rows[r]).empty()) last = std::max(last, r + 1);
  out += caps_.clear;
  for (int r = 0; r < last; ++r) out += TrimRight(rows[r]) + "\n";
  return last + 1;
}

}  // namespace hosts::terminal
