// Pacing a busy-polling program and holding a click's press apart from its
// release: the parts every host that meets the outside world shares, run
// against a clock the test turns.
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/common/button_gate.h"
#include "hosts/common/poll_pacing.h"

namespace {

using hosts::common::ButtonGate;
using hosts::common::HostSide;
using hosts::common::Pause;
using hosts::common::PollPacer;
using kit::PollKind;

// A program polling in a loop on a host where nothing arrives: each poll
// takes `pollSeconds`, and a pause lasts as long as the pacer allows, as no
// input comes to end it sooner.
struct Loop {
  PollPacer pacer;
  double now = 100;
  int polls = 0;
  int rests = 0, waits = 0;
  double longestPause = 0;
  double firstWaitAt = -1;

  // The player has just done something (the host's start counts too).
  Loop() { pacer.Stirred(now); }

  void Poll(PollKind kind, const HostSide& side = {}, double pollSeconds = 0.0001) {
    const Pause p = pacer.BeforePoll(kind, now, side);
    if (p.kind == Pause::Rest) ++rests;
    if (p.kind == Pause::UntilInput) {
      ++waits;
      if (firstWaitAt < 0) firstWaitAt = now;
    }
    longestPause = std::max(longestPause, p.seconds);
    now += p.seconds + pollSeconds;
    pacer.AfterPoll(now, false, 0);
    ++polls;
  }
  // The program's loops: the menu polls the mouse and the keyboard; the
  // intro also reads the clock.
  void MenuPass(const HostSide& side = {}) {
    Poll(PollKind::Mouse, side);
    Poll(PollKind::Keyboard, side);
  }
  // Menu passes until the first wait for input; false when none came in a
  // minute of the loop's time.
  bool UntilAWait() {
    for (const double end = now + 60; waits == 0 && now < end;) MenuPass();
    return waits > 0;
  }
  void IntroPass() {
    Poll(PollKind::Mouse);
    Poll(PollKind::Keyboard);
    Poll(PollKind::Clock);
  }
};

TEST(PollPacing, AMenuLeftAloneWaitsForInputAfterASecondOfShortRests) {
  Loop loop;
  while (loop.now < 100 + 60) loop.MenuPass();
  // Still for a second: short rests, then waits of the longest length.
  EXPECT_GE(loop.firstWaitAt, 100 + PollPacer::kStillSeconds);
  EXPECT_LT(loop.firstWaitAt, 100 + PollPacer::kStillSeconds + 0.1);
  EXPECT_DOUBLE_EQ(loop.longestPause, PollPacer::kLongestWaitSeconds);
  // A minute costs a few hundred polls, not millions.
  EXPECT_LT(loop.polls, 1000);
}

TEST(PollPacing, AWaitThatReadsTheClockIsNeverAWaitForInput) {
  Loop loop;
  while (loop.now < 100 + 10) loop.IntroPass();
  EXPECT_EQ(loop.waits, 0);
  EXPECT_GT(loop.rests, 0);
  EXPECT_DOUBLE_EQ(loop.longestPause, PollPacer::kRestSeconds);
  // Time is read often enough to end a ten-second wait on time, and the
  // loop still rests: between 100 and 1000 passes a second.
  EXPECT_GT(loop.polls, 3 * 100 * 10);
  EXPECT_LT(loop.polls, 3 * 1000 * 10);
}

TEST(PollPacing, ABurstOfPollsIsNoWait) {
  // The program empties the keyboard at start: many polls in a moment.
  Loop loop;
  for (int i = 0; i < 200; ++i) loop.Poll(PollKind::Keyboard, {}, 0.00001);
  EXPECT_EQ(loop.rests + loop.waits, 0);
}

TEST(PollPacing, ARetraceCountsAsAClock) {
  Loop loop;
  while (loop.now < 102) loop.MenuPass();
  ASSERT_GT(loop.waits, 0);
  // A fade: retraces between polls. Only short rests while it lasts.
  loop.waits = 0;
  for (int i = 0; i < 300; ++i) {
    loop.pacer.Retrace();
    loop.MenuPass();
  }
  EXPECT_EQ(loop.waits, 0);
}

TEST(PollPacing, WhatTheHostHasOfItsOwnShortensOrForbidsTheWait) {
  // The menu has been still long enough to wait for input.
  const auto still = [] {
    Loop loop;
    EXPECT_TRUE(loop.UntilAWait());
    return loop;
  };
  const struct {
    const char* what;
    HostSide side;
    Pause::Kind kind;
    double seconds;  // from the moment of the poll
  } cases[] = {
      {"nothing", {}, Pause::UntilInput, PollPacer::kLongestWaitSeconds},
      // A due time is a moment: the wait lasts until then, not that long.
      {"an Esc due in 0.1 s", {false, 0, false, 0.1}, Pause::UntilInput, 0.1},
      {"a note ending in 3 s", {false, 0, false, 3.0}, Pause::UntilInput, 3.0},
      {"something overdue", {false, 0, false, -1.0}, Pause::UntilInput, 0},
      {"a picture to present", {true, 0.004, false, {}}, Pause::Rest, 0.004},
      {"input taken but not handed on", {false, 0, true, {}}, Pause::Rest, PollPacer::kRestSeconds},
  };
  for (const auto& c : cases) {
    Loop loop = still();
    // Find the next poll that pauses, with the host's times set from then.
    Pause p;
    for (int i = 0; i < 8 && p.kind == Pause::None; ++i) {
      HostSide side = c.side;
      side.presentDue += loop.now;
      if (side.due) *side.due += loop.now;
      p = loop.pacer.BeforePoll(PollKind::Mouse, loop.now, side);
      loop.pacer.AfterPoll(loop.now, false, 0);
    }
    EXPECT_EQ(p.kind, c.kind) << c.what;
    EXPECT_NEAR(p.seconds, c.seconds, 1e-9) << c.what;
  }
}

TEST(PollPacing, InputOrAChangedScreenEndsTheIdling) {
  Loop loop;
  ASSERT_TRUE(loop.UntilAWait());
  // Input reached the kit: the next polls are quick again, and a second of
  // stillness comes before the next wait.
  loop.pacer.Stirred(loop.now);
  loop.pacer.AfterPoll(loop.now, true, 0);
  const double at = loop.now;
  loop.waits = loop.rests = 0;
  for (int i = 0; i < PollPacer::kIdlePollsBeforeRest; ++i) loop.Poll(PollKind::Mouse);
  EXPECT_EQ(loop.rests + loop.waits, 0);
  ASSERT_TRUE(loop.UntilAWait());
  EXPECT_GE(loop.now - at, PollPacer::kStillSeconds);
  // A screen that changed counts as something new too.
  PollPacer pacer;
  for (int i = 0; i < 50; ++i) pacer.AfterPoll(100, false, 7);
  pacer.AfterPoll(100.1, false, 8);
  EXPECT_EQ(pacer.BeforePoll(PollKind::Mouse, 100.2, {}).kind, Pause::None);
}

TEST(ButtonGate, APressAndItsReleaseArrivingTogetherAreHeldApart) {
  ButtonGate gate;
  EXPECT_FALSE(gate.MustWait(10));
  gate.Fed(10);  // the press
  EXPECT_TRUE(gate.MustWait(10.001)) << "the release came before any mouse poll";
  gate.MousePolled();
  EXPECT_FALSE(gate.MustWait(10.002)) << "the program has seen the press";
  // A change nobody reads for a while is passed over, as on a PC.
  gate.Fed(20);
  EXPECT_TRUE(gate.MustWait(20 + ButtonGate::kHoldSeconds / 2));
  EXPECT_FALSE(gate.MustWait(20 + ButtonGate::kHoldSeconds));
}

}  // namespace
