// A host that does nothing: no input, no time passing, no sound, commands
// that run at once, and no files but those put in `files`. For tools and
// tests that use the kit without a machine around it; they override what
// they need.
#pragma once

#include "platform/detection.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/memory_files.h"
#include "platform/video.h"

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
  OpenedFile OpenForInput(const std::string& name) override { return files.Open(name); }
  CommandOutcome RunCommand(std::string_view) override { return CommandOutcome::Ran; }

  MemoryFiles files;
};

// Attaches the kit to `host` in the 640x480 mode, as the program reaches it:
// detection comes first, since it installs the built-in font.
inline void StartIn640(Host& host) {
  Attach(host);
  DetectSvgaChip();
  SetGraphicsMode640();
}

}  // namespace kit
