#include "platform/detection.h"

#include "platform/fonts.h"
#include "platform/state.h"
#include "platform/video.h"

namespace kit {

namespace {
bool Identified(int code) { return code >= 1 && code <= 20; }
}  // namespace

int DetectProcessor() { return g.facts.processor; }

int DetectSvgaChip() {
  if (Identified(g.chip)) return g.chip;
  const int code = g.facts.chip;
  if (Identified(code)) {
    g.chip = code;
    g.font = BuiltinFont();
  }
  // Probing leaves the adapter in the mode it found, set afresh.
  SetVideoMode(GetVideoMode());
  return code;
}

int DetectVideoMemory() { return Identified(g.chip) ? g.facts.videoMemoryKb : 0; }

}  // namespace kit
