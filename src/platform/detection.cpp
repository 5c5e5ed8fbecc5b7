/*
 * Answers detection queries from the host's machine facts. An identified chip code, 1 to 20, is
 * remembered in machine.chip and switches the program to the built-in font.
 */
#include "platform/detection.h"

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/mouse.h"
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
  // An unidentified code is still returned but not remembered, so the next call reads it again and
  // resets the video mode again.
  return code;
}

// This is zero until DetectSvgaChip has identified a chip.
int DetectVideoMemory() { return Identified(machine.chip) ? machine.facts.videoMemoryKb : 0; }

int DetectMouse() {
  if (!machine.facts.mouse.present) {
    machine.mouse.driverPresent = false;
    return 0;
  }
  ExitMouse();
  machine.mouse.driverPresent = true;
  return machine.facts.mouse.buttons;
}

void GetMouseInfo(int& major, int& minor, int& type, int& irq) {
  const MouseDriverFacts& f = machine.facts.mouse;
  // All four values are zero unless DetectMouse found a driver.
  const bool ok = machine.mouse.driverPresent;
  major = ok ? f.major : 0;
  minor = ok ? f.minor : 0;
  type = ok ? f.type : 0;
  irq = ok ? f.irq : 0;
}

}  // namespace kit
