#include "platform/detection.h"

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace kit {

namespace {
bool Identified(int code) { return code >= 1 && code <= 20; }
}  // namespace

int DetectProcessor() { return machine.facts.processor; }

int DetectSvgaChip() {
  if (Identified(machine.chip)) return machine.chip;
  const int code = machine.facts.chip;
  if (Identified(code)) {
    machine.chip = code;
    machine.font = BuiltinFont();
  }
  // Probing leaves the adapter in the mode it found, set afresh.
  SetVideoMode(GetVideoMode());
  return code;
}

int DetectVideoMemory() { return Identified(machine.chip) ? machine.facts.videoMemoryKb : 0; }

}  // namespace kit
