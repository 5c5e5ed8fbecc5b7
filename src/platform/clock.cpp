#include "platform/clock.h"

#include "platform/speaker.h"
#include "platform/state.h"

namespace kit {

double TimeOfDay() {
  PollHost(PollKind::Clock);
  return H().TimeOfDayHundredths() / 100.0;
}

void PlayTone(int hz, int ticks) { H().Tone(hz, ticks); }

}  // namespace kit
