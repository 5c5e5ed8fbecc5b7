/*
 * Polls the host as a clock read, then converts hundredths to seconds.
 */
#include "platform/clock.h"

#include "platform/machine.h"

namespace kit {

double TimeOfDay() {
  PollHost(PollKind::Clock);
  return AttachedHost().TimeOfDayHundredths() / 100.0;
}

}  // namespace kit
