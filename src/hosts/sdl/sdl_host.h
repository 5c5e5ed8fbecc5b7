// The real machine: a window for the graphics mode, the terminal for the
// text mode, SDL audio for the speaker and child processes for commands.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "host_api/host.h"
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

  // Polls in a row that found nothing new, and for how long, before the
  // host starts resting (a burst of polls, such as the program emptying the
  // keyboard at start, is no wait); the polls between rests, and the
  // longest rest: a rest ends at once when input arrives, so it delays
  // nothing but a clock reading, by at most this.
  static constexpr int kIdlePollsBeforeRest = 8;
  static constexpr double kIdleSecondsBeforeRest = 0.005;
  static constexpr int kPollsPerRest = 4;
  static constexpr double kRestSeconds = 0.010;

  // A rest may last until input arrives, however long that takes, only
  // while the program's latest polls read no clock and saw no retrace (it
  // cannot tell how long it waits), and nothing arrived for a while: SDL
  // finishes some work a moment after the event that starts it, in its
  // pump (a focus change while full screen is switched is held back, an
  // input method's text may follow its key). Such a wait still ends after
  // kLongestWaitSeconds: SDL's pump keeps the screen saver away when 30 s
  // have passed since it last did.
  static constexpr int kPollsWithoutClock = 16;
  static constexpr double kStillSeconds = 1.0;
  static constexpr double kLongestWaitSeconds = 25.0;
  // Where the display's events cannot be watched beside typed keys and
  // signals (Wayland), SDL waits for them, and this long at most: the
  // latest a typed key or a signal is noticed there.
  static constexpr double kUnwatchedWaitSeconds = 0.050;

 private:
  double Seconds() const;
  // Takes the waiting input into the kit; true when any reached it.
  bool Service(bool mousePoll, bool terminalKeys = true);
  bool Handle(const SDL_Event& e);
  // Alt+Enter and Ctrl+F5, which are the window's own and not the program's.
  bool WindowKey(const SDL_KeyboardEvent& key);
  void SaveScreenshot();
  // Writes the settings file when the player changed the window.
  void KeepChanges();
  // Waits up to `seconds` for input.
  void Rest(double seconds);
  // Whether only input can change what the program does next, and the host
  // has nothing to do on time but what WaitForInput knows of.
  bool OnlyInputCounts() const;
  // Waits for input (from the window, the terminal or a signal), at most
  // until a held Esc, the title's note or the pointer's keeping is due.
  void WaitForInput();
  // Presents and notes the time, which paces PresentIfDue.
  void PresentNow();
  void PresentIfStale();
  // Presents a stale picture once a frame has passed since the last.
  void PresentIfDue();
  double UntilPresentDue() const;
  // Acts on the signals that arrived: ends the program, stops it for the
  // stop key, takes the terminal again, fits the text to a new size.
  void Attend();

  terminal::Terminal terminal_;
  Display display_;
  Speaker speaker_;
  DisplayEvents displayEvents_;
  bool videoTried_ = false;
  bool videoUp_ = false;
  std::string noDisplay_;             // why no window can be opened
  std::string lastWord_;              // why the program ended, told once the terminal is restored
  desktop::WindowSettings settings_;  // as in the file
  desktop::WindowSettings wanted_;    // as the window is to be opened: the file, the options and the player's changes

  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  double lastPresent_ = -1;
  std::uint64_t seenGeneration_ = 0;
  int idle_ = 0;
  double idleSince_ = 0;
  int pollsSinceClock_ = 0;  // a retrace counts as a clock
  double stirred_ = 0;       // when input, or anything from the display, last arrived

  std::deque<SDL_Event> held_;  // taken from SDL but not yet handed on
  int buttons_ = 0;
  bool buttonUnread_ = false;  // a button change the program has not polled yet
  double buttonFedAt_ = 0;
};

}  // namespace hosts::sdl
