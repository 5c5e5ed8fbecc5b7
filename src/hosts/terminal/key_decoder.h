// Keys typed at a terminal, turned into the PC's keystrokes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/pc_keys.h"

namespace hosts::terminal {

// Keys typed at a terminal, from the bytes it sends (UTF-8). An ESC at the
// end of what has arrived is held: more bytes make it the start of a key's
// sequence, and kEscSeconds without any make it the Esc key. A sequence cut
// off at the end of a read is kept for the next, and one for a key the PC
// lacks is dropped whole.
class TerminalKeyDecoder {
 public:
  static constexpr double kEscSeconds = 0.1;

  // The keys that the bytes, read at `now` (seconds on any steady clock),
  // complete; with no bytes, a held ESC whose time has come.
  std::vector<kit::PcKey> Decode(std::string_view bytes, double now);
  // When a held ESC becomes the Esc key (seconds on the same clock);
  // nothing when none is held.
  std::optional<double> EscDue() const;

 private:
  std::string pending_;
  double pendingSince_ = 0;
};

}  // namespace hosts::terminal
