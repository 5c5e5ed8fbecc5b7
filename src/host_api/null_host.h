// A host that does nothing: no input, no time passing, no sound, commands
// that run at once, and no files but those put in `files`. For tools and
// tests that use the kit without a machine around it; they override what
// they need.
#pragma once

#include "host_api/host.h"
#include "host_api/memory_files.h"

namespace kit {

class NullHost : public Host {
 public:
  MachineFacts Facts() noexcept override { return {}; }
  void Poll(PollKind) override {}
  void WaitRetrace() override {}
  std::int32_t TimeOfDayHundredths() noexcept override { return 0; }
  void DisplayModeChanged(bool) override {}
  void Text(const TextEvent&) noexcept override {}
  void Tone(int, int) noexcept override {}
  OpenedFile OpenForInput(const std::string& name) noexcept override { return files.Open(name); }
  CommandOutcome RunCommand(std::string_view) override { return CommandOutcome::Ran; }

  MemoryFiles files;
};

}  // namespace kit
