/*
 * Turns text-screen events into a plain byte stream. Apply tracks where the next byte would land
 * and adds newlines and blanks to reach each write. CompleteLines buffers that stream and gives
 * out only whole lines. Rest flushes what is left.
 */
#include "host_api/plain_transcript.h"

#include <utility>

namespace kit {

void PlainTranscript::Apply(const TextEvent& e, std::string& out) {
  switch (e.kind) {
    case TextEvent::Clear: break;  // what was printed stays printed
    case TextEvent::Write:
      // e.g. from row 1 column 1, "hi" at row 3 column 5 gives two newlines, four blanks and "hi",
      // and leaves column 7.
      if (e.row > row_) {
        out.append(static_cast<std::size_t>(e.row - row_), '\n');
        col_ = 1;
      } else if (e.row < row_ || e.col < col_) {
        if (col_ != 1) out += '\n';
        col_ = 1;
      }
      out.append(static_cast<std::size_t>(e.col - col_), ' ');
      out += e.text;
      row_ = e.row;
      col_ = e.col + static_cast<int>(e.text.size());
      break;
    case TextEvent::NewLine:
      out += '\n';
      row_ = e.row;
      col_ = 1;
      break;
    case TextEvent::Wrap:
      // A stream has no width: the line just goes on.
      row_ = e.row;
      col_ = 1;
      break;
    // The screen moved up a row, so the row last written now sits one higher.
    case TextEvent::Scroll: --row_; break;
  }
}

std::string PlainTranscript::CompleteLines(const TextEvent& e) {
  Apply(e, pending_);
  const auto nl = pending_.rfind('\n');
  if (nl == std::string::npos) return {};
  std::string lines = pending_.substr(0, nl + 1);
  pending_.erase(0, nl + 1);
  return lines;
}

void PlainTranscript::Restart(int row) {
  row_ = row;
  col_ = 1;
  pending_.clear();
}

std::string PlainTranscript::Rest() {
  if (col_ != 1) pending_ += '\n';
  col_ = 1;
  return std::exchange(pending_, std::string());
}

}  // namespace kit
