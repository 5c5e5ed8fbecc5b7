// Time of day.
#pragma once

namespace kit {

// Seconds since midnight, to the hundredth.
double TimeOfDay();

}  // namespace kit
