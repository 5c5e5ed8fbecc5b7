// A host that does nothing: no input, no time passing, no sound, commands
// that run at once. For tools and tests that use the kit without a machine
// around it; they override what they need.
#pragma once

#include "platform/host.h"

namespace kit {

class NullHost : public Host {
 public:
  MachineFacts Facts() override { return {}; }
  void Poll(PollKind) override {}
  void WaitRetrace() override {}
  std::int32_t TimeOfDayHundredths() override { return 0; }
  void DisplayModeChanged(bool) override {}
  void Text(const TextEvent&) override {}
  void Tone(int, int) override {}
  CommandOutcome RunCommand(std::string_view, const std::vector<std::string>&) override { return CommandOutcome::Ran; }
};

}  // namespace kit
