/*
 * Passes a tone's pitch and length straight to the attached host.
 */
#include "platform/speaker.h"

#include "platform/machine.h"

namespace kit {

void PlayTone(int hz, int ticks) { AttachedHost().Tone(hz, ticks); }

}  // namespace kit
