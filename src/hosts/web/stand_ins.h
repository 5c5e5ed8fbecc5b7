// Stand-ins for the host parts that the SDL host and this one both need and
// that are on their way to a shared place (hosts/common): code page 437, the
// picture's fit in a window, the pacing of polls and the button gate. They
// are kept to this file so that switching to the shared ones touches nothing
// else.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace hosts::web {

// The PC's code page 437 code of a character above ASCII, if it has one.
std::optional<std::uint8_t> Cp437For(char32_t c);
// The character a code page 437 code shows, for the text screen.
char32_t Cp437Char(std::uint8_t code);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};
struct Point {
  int x = 0, y = 0;
};

// Where the 640x480 picture goes in an area of w x h pixels: at the largest
// whole scale that fits, or scaled down when even 1 does not; centred.
Rect PictureIn(int w, int h);
// The picture's pixel under an area pixel; beyond the picture the answer
// lies beyond the screen, for the mouse driver to clamp.
Point PicturePixel(const Rect& picture, int x, int y);

// Decides when a host that is polled in busy loops rests. While polls find
// nothing new it rests now and then, briefly, until input arrives or a
// little time has passed; where only input can change what the program does
// next (no clock read and no retrace lately, nothing new for a while) it
// waits for input alone.
class PollPacer {
 public:
  enum class Pause { None, Rest, UntilInput };

  // Polls in a row that found nothing, and for how long, before resting (a
  // burst of polls such as the start-up's emptying of the keyboard is no
  // wait); the polls between rests and the longest rest.
  static constexpr int kIdlePollsBeforeRest = 8;
  static constexpr double kIdleSecondsBeforeRest = 0.001;
  static constexpr int kPollsPerRest = 4;
  static constexpr double kRestSeconds = 0.010;
  // Only input counts after this many polls without a clock or a retrace and
  // this long without anything new.
  static constexpr int kPollsWithoutClock = 16;
  static constexpr double kStillSeconds = 1.0;

  explicit PollPacer(double now = 0) : stirred_(now) {}
  // Before a poll of `kind` at `now` (seconds on a steady clock).
  Pause Before(double now, kit::PollKind kind);
  // After it: whether it brought anything new (input, a changed screen).
  void After(double now, bool news);
  // A retrace was waited for: the program is keeping time.
  void Retraced();

 private:
  int idle_ = 0;
  double idleSince_ = 0;
  int pollsSinceClock_ = 0;
  double stirred_ = 0;
};

// A press and its release that arrive together are held apart until a
// mouse poll has read the first, or the program would never see the click.
// A change no poll reads for a while is passed over, as on a PC.
class ButtonGate {
 public:
  static constexpr double kHoldSeconds = 0.050;
  bool MayFeed(double now) const { return !unread_ || now - fedAt_ >= kHoldSeconds; }
  void Fed(double now) {
    unread_ = true;
    fedAt_ = now;
  }
  void MousePolled() { unread_ = false; }

 private:
  bool unread_ = false;
  double fedAt_ = 0;
};

}  // namespace hosts::web
