// A press and its release may reach a host together (a quick click, a tap,
// a test's click): the program must poll the mouse between them, or it never
// sees the click. The host holds the second change back until a mouse poll
// has read the first. Pure: the host gives the time in seconds.
#pragma once

namespace hosts::common {

class ButtonGate {
 public:
  // Only a change no poll has read holds back the next one; a state nobody
  // reads for this long can be passed over, as on a PC.
  static constexpr double kHoldSeconds = 0.050;

  // Whether a button change that arrives at `now` must wait.
  bool MustWait(double now) const { return unread_ && now - fedAt_ < kHoldSeconds; }
  // A button change was fed to the kit at `now`.
  void Fed(double now) {
    unread_ = true;
    fedAt_ = now;
  }
  // The program polled the mouse: it has read the buttons.
  void MousePolled() { unread_ = false; }

 private:
  bool unread_ = false;
  double fedAt_ = 0;
};

}  // namespace hosts::common
