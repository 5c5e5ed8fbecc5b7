/*
 * Decides when a host polling in a tight loop should pause. AfterPoll counts the polls in a row
 * that changed nothing. BeforePoll uses that count and the clock polls to ask for a short rest or
 * a wait for input.
 */
#include "hosts/common/poll_pacing.h"

#include <algorithm>

namespace hosts::common {

Pause PollPacer::BeforePoll(kit::PollKind kind, double now, const HostSide& host) {
  // Capped so it cannot overflow; only reaching the cap matters.
  pollsSinceClock_ = kind == kit::PollKind::Clock ? 0 : std::min(pollsSinceClock_ + 1, kPollsWithoutClock);
  // e.g. rests come at the 8th, 12th and 16th idle poll, and only once the run has lasted 5 ms.
  if (idle_ < kIdlePollsBeforeRest || idle_ % kPollsPerRest != 0 || now - idleSince_ < kIdleSecondsBeforeRest)
    return {};
  // The host's own deadline ends any pause: it is a moment, the pause a length.
  const double untilDue = host.due ? *host.due - now : kLongestWaitSeconds;
  const bool onlyInputCounts = pollsSinceClock_ >= kPollsWithoutClock && !host.pictureStale && !host.inputHeld &&
                               now - stirred_ >= kStillSeconds;
  if (onlyInputCounts) return {Pause::UntilInput, std::max(0.0, std::min(kLongestWaitSeconds, untilDue))};
  double seconds = std::min(kRestSeconds, untilDue);
  if (host.pictureStale) seconds = std::min(seconds, host.presentDue - now);
  return {Pause::Rest, std::max(0.0, seconds)};
}

void PollPacer::AfterPoll(double now, bool fed, std::uint64_t generation) {
  if (idle_ == 0) idleSince_ = now;
  idle_ = fed || generation != seenGeneration_ ? 0 : idle_ + 1;
  seenGeneration_ = generation;
}

}  // namespace hosts::common
