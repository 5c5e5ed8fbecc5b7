/*
 * Runs the whole program in process on a scripted PC and keeps what the run left for the test:
 * exit status, printed text and the host with its captures and event lines. RunScript parses the
 * script, builds the host writing into a string stream, optionally puts a test's host in front,
 * runs the program, then calls Finish before reading the status.
 */
#include "support/sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "program/program.h"

namespace simtest {

// A missing name fails the test without stopping it and returns an empty capture, so the caller
// can still read it.
const hosts::scripted::Capture& Run::Shot(const std::string& name) const {
  static const hosts::scripted::Capture none;
  const auto& c = host->Captures();
  const auto it = c.find(name);
  EXPECT_NE(it, c.end()) << "no capture named " << name;
  return it == c.end() ? none : it->second;
}

std::vector<std::string> Run::EventsOf(const std::string& kind) const {
  std::vector<std::string> found;
  // The closing quote keeps "beep" from also matching a longer kind such as "beeps".
  const std::string key = "\"event\":\"" + kind + "\"";
  for (const auto& e : host->Events())
    if (e.find(key) != std::string::npos) found.push_back(e);
  return found;
}

Run RunScript(const std::string& script) { return RunScript(script, nullptr); }

Run RunScript(const std::string& script, const MakeHostInFront& front) {
  hosts::scripted::ScriptError error{};
  auto parsed = hosts::scripted::ParseScript(script, error);
  Run run;
  if (!parsed) {
    ADD_FAILURE() << "script line " << error.line << ": " << error.why;
    // No host is built here, so run.host stays null and Shot or EventsOf must not be called on
    // this run.
    run.status = 2;
    return run;
  }
  std::ostringstream out;
  run.host = std::make_unique<hosts::scripted::ScriptedHost>(std::move(*parsed), std::filesystem::path(), out);
  const std::unique_ptr<kit::Host> inFront = front ? front(*run.host) : nullptr;
  const int status = RunProgram(inFront ? *inFront : *run.host);
  run.host->Finish(status);
  // 124 when the script ran out, otherwise the program's own status.
  run.status = run.host->RanOut() ? 124 : status;
  run.out = out.str();
  return run;
}

std::string TextScreen() { return hosts::scripted::TextOfScreen(); }

double EventTime(const std::string& event) {
  const auto at = event.find("\"t\":");
  // strtod stops at the next comma or brace, so "t":1.25, gives 1.25.
  return at == std::string::npos ? -1 : std::strtod(event.c_str() + at + 4, nullptr);
}

}  // namespace simtest
