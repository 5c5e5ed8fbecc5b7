// The program in a web page: the canvas and the page's text for the screen,
// the browser's input events, WebAudio for the speaker, the data files the
// page carries. The program's busy polling loops yield to the browser only
// where the host rests or waits (Asyncify), never on every poll.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host_api/host.h"
#include "host_api/memory_files.h"
#include "hosts/common/button_gate.h"
#include "hosts/common/picture_fit.h"
#include "hosts/common/poll_pacing.h"
#include "hosts/web/keys.h"

namespace hosts::web {

class WebHost final : public kit::Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  kit::MachineFacts Facts() noexcept override;
  void Poll(kit::PollKind kind) override;
  void WaitRetrace() override;
  std::int32_t TimeOfDayHundredths() noexcept override;
  void DisplayModeChanged(bool graphics) override;
  void Text(const kit::TextEvent& event) noexcept override;
  void Tone(int hz, int ticks) noexcept override;
  kit::OpenedFile OpenForInput(const std::string& name) noexcept override;
  kit::CommandOutcome RunCommand(std::string_view line) override;

  // Before a run of the program.
  void StartRun();
  // After it: its last screen stays until the player asks to run again.
  void AwaitRunAgain();

  // From the browser's events, between the program's polls.
  void PressedKey(const PageKey& key);
  void MovedTo(int clientX, int clientY);
  void Buttons(int bits);
  // The window's size or the display's density changed.
  void Resized();
  // Whether the page shows the picture, where the mouse is the program's.
  bool ShowsPicture() const { return graphics_; }
  int HeldButtons() const { return buttons_; }

 private:
  struct Input {
    enum Kind { kMotion, kButtons, kKey } kind;
    int x = 0, y = 0;  // kMotion: the picture's pixel
    int buttons = 0;
    kit::PcKey key{};
  };

  // Hands the waiting input to the kit; whether any reached it.
  bool TakeInput(bool mousePoll);
  // Shows what changed on the screen since it was last shown.
  void Present();
  // Shows the screen and yields to the browser until input arrives or
  // `seconds` have passed.
  void Pause(double seconds);
  void Queue(const Input& input);

  bool running_ = false;  // the program runs: its input is queued
  common::PollPacer pacer_;
  common::ButtonGate gate_;
  std::deque<Input> queue_;
  int buttons_ = 0;
  common::Rect picture_;
  double ratio_ = 1;

  bool graphics_ = false;
  std::uint64_t shownGeneration_ = 0;
  bool frameStale_ = true;
  bool textStale_ = true;
  std::vector<std::uint8_t> rgba_;  // the picture as the canvas takes it

  std::optional<kit::MemoryFiles> files_;
};

}  // namespace hosts::web
