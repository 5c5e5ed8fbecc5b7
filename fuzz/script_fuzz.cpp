// Arbitrary text as a korvel-sim script; what parses is run.
#include <cstdint>
#include <sstream>

#include "hosts/scripted/scripted_host.h"
#include "program/program.h"

namespace {

// The language takes waits of days, and the scripted PC simulates a wait a
// millisecond a poll: a script that waits longer than this in all is left
// out, so that a time-out is a finding and not a long wait.
constexpr std::int64_t kMostWaiting = 60 * hosts::scripted::kUnitsPerSecond;

bool WaitsTooLong(const hosts::scripted::Script& script) {
  std::int64_t waiting = 0;
  for (const auto& group : script.groups)
    for (const auto& step : group.steps)
      if (step.kind == hosts::scripted::Step::Wait && (waiting += step.units) > kMostWaiting) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hosts::scripted::ScriptError error{};
  auto script = hosts::scripted::ParseScript(text, error);
  if (!script || WaitsTooLong(*script)) return 0;
  // On an empty disk the program ends at the font, after the hardware
  // report and whatever the script did to it.
  std::ostringstream out;
  hosts::scripted::ScriptedHost host(std::move(*script), {}, out, kit::MemoryFiles{});
  host.Finish(RunProgram(host));
  return 0;
}
