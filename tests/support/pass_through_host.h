// A host in front of the scripted PC that passes every call on to it: a test
// overrides what it adds, such as checks at each poll or an event no script
// can give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host_api/host.h"
#include "hosts/scripted/scripted_host.h"

namespace simtest {

class PassThroughHost : public kit::Host {
 public:
  explicit PassThroughHost(hosts::scripted::ScriptedHost& pc) : pc_(pc) {}

  kit::MachineFacts Facts() noexcept override { return pc_.Facts(); }
  void Poll(kit::PollKind kind) override { pc_.Poll(kind); }
  void WaitRetrace() override { pc_.WaitRetrace(); }
  std::int32_t TimeOfDayHundredths() noexcept override { return pc_.TimeOfDayHundredths(); }
  void DisplayModeChanged(bool graphics) override { pc_.DisplayModeChanged(graphics); }
  void Text(const kit::TextEvent& event) noexcept override { pc_.Text(event); }
  void Tone(int hz, int ticks) noexcept override { pc_.Tone(hz, ticks); }
  kit::OpenedFile OpenForInput(const std::string& name) noexcept override { return pc_.OpenForInput(name); }
  kit::CommandOutcome RunCommand(std::string_view line) override { return pc_.RunCommand(line); }
  void Note(const kit::KitNote& note) noexcept override { pc_.Note(note); }

 protected:
  hosts::scripted::ScriptedHost& pc_;
};

}  // namespace simtest
