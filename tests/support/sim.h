// Running the whole program on the scripted PC, in process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/scripted/scripted_host.h"

namespace simtest {

struct Run {
  int status = 0;                                       // as korvel-sim would exit: 124 when the script ran out
  std::string out;                                      // what the program printed
  std::unique_ptr<hosts::scripted::ScriptedHost> host;  // events, captures, time

  // The captured screen of a `shot` or `text` step; fails the test if missing.
  const hosts::scripted::Capture& Shot(const std::string& name) const;
  // The events of one kind, e.g. "beep", in order.
  std::vector<std::string> EventsOf(const std::string& kind) const;
};

// Parses and runs the script in the current directory; captures stay in
// memory (nothing is written).
Run RunScript(const std::string& script);

// Makes the host the program is attached to, in front of the scripted PC
// (see pass_through_host.h).
using MakeHostInFront = std::function<std::unique_ptr<kit::Host>(hosts::scripted::ScriptedHost& pc)>;
Run RunScript(const std::string& script, const MakeHostInFront& front);

// The 80x25 text screen as it stands now, trailing blanks removed.
std::string TextScreen();

// The "t" of an event line, in seconds; -1 when it has none.
double EventTime(const std::string& event);

}  // namespace simtest
