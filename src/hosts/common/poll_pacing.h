// Pacing a busy-polling program: it polls the mouse, the keyboard and the
// clock in loops without pauses, as it did on the PC. A host that let it
// would burn a core, so while the polls find nothing new the host pauses
// now and then, for input to arrive or a little time to pass; and where
// only input can change what the program does next, until input arrives.
// The program sees no difference. Pure: the host gives the time, in
// seconds on any steady clock, and carries the pause out its own way.
#pragma once

#include <cstdint>
#include <optional>

#include "host_api/host.h"

namespace hosts::common {

// A pause a host makes before it takes input at a poll. It ends at once
// when input arrives; `seconds` is the longest it may last.
struct Pause {
  enum Kind { None, Rest, UntilInput } kind = None;
  double seconds = 0;
};

// What the host has of its own at a poll.
struct HostSide {
  // The picture shown lags the kit's screen; it is to be presented at
  // `presentDue` (when a frame has passed since the last present).
  bool pictureStale = false;
  double presentDue = 0;
  // Input taken from the outside but not yet handed to the kit.
  bool inputHeld = false;
  // The earliest moment something of the host's own falls due (a held Esc
  // becoming a key, a note on the title ending), if anything.
  std::optional<double> due;
};

class PollPacer {
 public:
  // Polls in a row that found nothing new, and for how long, before the
  // host starts pausing (a burst of polls, such as the program emptying the
  // keyboard at start, is no wait); the polls between pauses, and the
  // longest rest.
  static constexpr int kIdlePollsBeforeRest = 8;
  static constexpr double kIdleSecondsBeforeRest = 0.005;
  static constexpr int kPollsPerRest = 4;
  static constexpr double kRestSeconds = 0.010;
  // A pause may last until input arrives only while the program's latest
  // polls read no clock and saw no retrace (it cannot tell how long it
  // waits), and nothing arrived for a while: a host's libraries finish
  // some work a moment after the event that starts it (a window's focus
  // change while full screen is switched, an input method's text after its
  // key). Such a wait still ends after kLongestWaitSeconds (SDL's pump keeps
  // the screen saver away when 30 s have passed since it last did).
  static constexpr int kPollsWithoutClock = 16;
  static constexpr double kStillSeconds = 1.0;
  static constexpr double kLongestWaitSeconds = 25.0;

  // A poll of `kind` begins at `now`: the pause to make before taking input.
  Pause BeforePoll(kit::PollKind kind, double now, const HostSide& host);
  // The poll has taken input: `fed` whether any reached the kit, and the
  // kit's display generation after it.
  void AfterPoll(double now, bool fed, std::uint64_t generation);
  // The program waited for a retrace: it keeps time by it, as by a clock.
  void Retrace() { pollsSinceClock_ = 0; }
  // Input, or anything from the display, arrived at `now`.
  void Stirred(double now) { stirred_ = now; }

 private:
  int idle_ = 0;          // polls in a row that found nothing new
  double idleSince_ = 0;  // when the first of them was made
  std::uint64_t seenGeneration_ = 0;
  int pollsSinceClock_ = 0;
  double stirred_ = 0;  // when input, or anything from the display, last arrived
};

}  // namespace hosts::common
