// For the tests, the fuzzers and the benchmarks, which try the picture
// decoder both ways: ShowPcx decodes with 32-byte vector registers where
// the processor has them. The program never switches this, so the switch is
// declared here, beside them, and not in the kit's picture header.
#pragma once

namespace kit {

// Turns the wide decoding off, or (where the processor has it) on again;
// returns whether it was on.
bool UseWideDecoding(bool on);

}  // namespace kit
