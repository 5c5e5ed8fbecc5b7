#include "platform/clock.h"

#include "platform/machine.h"
#include "platform/speaker.h"

namespace kit {

double TimeOfDay() {
  PollHost(PollKind::Clock);
  return AttachedHost().TimeOfDayHundredths() / 100.0;
}

void PlayTone(int hz, int ticks) { AttachedHost().Tone(hz, ticks); }

}  // namespace kit
