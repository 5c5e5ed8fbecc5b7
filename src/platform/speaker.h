// The PC speaker.
#pragma once

namespace kit {

// A tone of `hz` for `ticks` ticks of the 18.2 Hz system timer; the program
// goes on while it plays.
void PlayTone(int hz, int ticks);

}  // namespace kit
