// The real machine: a window for the graphics mode, the terminal for the
// text mode, SDL audio for the speaker and child processes for commands.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "host_api/host.h"
#include "hosts/common/button_gate.h"
#include "hosts/common/poll_pacing.h"
#include "hosts/desktop/settings.h"
#include "hosts/sdl/audio.h"
#include "hosts/sdl/display.h"
#include "hosts/sdl/display_events.h"
#include "hosts/terminal/terminal.h"

namespace hosts::sdl {

class SdlHost final : public kit::Host {
 public:
  // `options` win over the settings file.
  explicit SdlHost(const desktop::WindowSettings& options = {});
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  kit::MachineFacts Facts() noexcept override;
  void Poll(kit::PollKind kind) override;
  void WaitRetrace() override;
  std::int32_t TimeOfDayHundredths() noexcept override;
  void DisplayModeChanged(bool graphics) override;
  void Text(const kit::TextEvent& event) noexcept override;
  void Tone(int hz, int ticks) noexcept override;
  kit::OpenedFile OpenForInput(const std::string& name) noexcept override;
  kit::CommandOutcome RunCommand(std::string_view line) override;

  // After the program: closes the window and the sound, leaves the terminal
  // as it was found and says on standard error why there was no window.
  void Finish();

  // Where the display's events cannot be watched beside typed keys and
  // signals (Wayland), SDL waits for them, and this long at most: the
  // latest a typed key or a signal is noticed there.
  static constexpr double kUnwatchedWaitSeconds = 0.050;

 private:
  double Seconds() const;
  // Takes the waiting input into the kit; true when any reached it.
  bool TakeInput(bool mousePoll, bool terminalKeys = true);
  bool Handle(const SDL_Event& e);
  // Alt+Enter and Ctrl+F5, which are the window's own and not the program's.
  bool WindowKey(const SDL_KeyboardEvent& key);
  void SaveScreenshot();
  // Writes the settings file when the player changed the window.
  void KeepChanges();
  // What the host has of its own at a poll, for the pacer.
  common::HostSide Side() const;
  // Waits up to `seconds` for input.
  void Rest(double seconds);
  // Waits for input (from the window, the terminal or a signal), at most
  // `seconds`.
  void WaitForInput(double seconds);
  // Presents and notes the time, which paces PresentIfDue.
  void PresentNow();
  void PresentIfStale();
  // Presents a stale picture once a frame has passed since the last.
  void PresentIfDue();
  // Acts on the signals that arrived: ends the program, stops it for the
  // stop key, takes the terminal again, fits the text to a new size.
  void ActOnSignals();

  terminal::Terminal terminal_;
  Display display_;
  Speaker speaker_;
  DisplayEvents displayEvents_;
  bool videoTried_ = false;
  bool videoUp_ = false;
  std::string noDisplay_;             // why no window can be opened
  std::string endReason_;             // why the program ended, told once the terminal is restored
  desktop::WindowSettings settings_;  // as in the file
  desktop::WindowSettings wanted_;    // as the window is to be opened: the file, the options and the player's changes

  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  double lastPresent_ = -1;
  common::PollPacer pacer_;

  std::deque<SDL_Event> held_;  // taken from SDL but not yet handed on
  int buttons_ = 0;
  common::ButtonGate buttonGate_;
};

}  // namespace hosts::sdl
