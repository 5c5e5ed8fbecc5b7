// Turning the text screen's changes into plain lines for a console. Shared
// by the hosts, so that every host writes the same text.
#pragma once

#include <string>

#include "host_api/host.h"

namespace kit {

// Plain lines in the order they are printed, for a pipe or a file: skipped
// rows become empty lines and columns are reached with blanks; clearing the
// screen or writing above the last line begins a new line.
class PlainTranscript {
 public:
  // Appends the bytes for the event to `out`.
  void Apply(const TextEvent& event, std::string& out);
  // The lines the event completes, so that a reader of a pipe sees each line
  // as soon as it ends; the line still being printed is held back.
  std::string CompleteLines(const TextEvent& event);
  // What CompleteLines held back, with an unfinished line ended, e.g. when
  // the program ends.
  std::string Rest();
  // Goes on from a screen shown until now, whose rows above `row` count as
  // written: what the transcript held back is dropped.
  void Restart(int row);

 private:
  int row_ = 1;  // where the next byte written would land
  int col_ = 1;
  std::string pending_;  // bytes of the line still being printed
};

}  // namespace kit
