// Arbitrary text as a korvel-sim script; what parses is run.
#include <sstream>

#include "flow/program.h"
#include "fuzz_host.h"
#include "hosts/scripted/scripted_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::ScriptError error{};
  auto script = sim::ParseScript(text, error);
  if (!script) return 0;
  // Without data files the program ends at the font, after the hardware
  // report and whatever the script did to it.
  fuzzhost::InScratchFolder();
  std::ostringstream out;
  sim::ScriptedHost host(std::move(*script), {}, out);
  host.Finish(RunProgram(host));
  return 0;
}
