/*
 * Saves the starting video mode for the shutdown, clears the text screen and prints the banner. It
 * then checks the hardware in a fixed order: processor, SuperVGA chip, video memory, mouse. A
 * failed check prints its reason and returns false at once, so later probes never run. The mouse
 * is only reported and never refuses the machine.
 */
#include "flow/startup.h"

#include <string>

#include "platform/console.h"
#include "platform/detection.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "state/program_state.h"

namespace {

constexpr const char* kCopyright = "Copyright (C) 1994 Korvel Simulations. All rights reserved.";

// Indexed by the chip code from DetectSvgaChip. Entry 0 is empty because only codes 1 to 20 pass
// the check in StartUp, so every index used has a name.
constexpr const char* kChipNames[21] = {
    "",
    "Acumos AVGA2/3 SuperVGA",
    "ATI Technologies 18/28/38/68800 SuperVGA",
    "Ahead V5000 ver A SuperVGA",
    "Ahead V5000 ver B SuperVGA",
    "Chips and Technologies 82C450/1/2/3/5/6/7 SuperVGA",
    "Cirrus Logic CL-GD 5xx,6xx,28xx,54xx,62xx SuperVGA",
    "Everex Ev236/6xx Micro Enhancer SuperVGA",
    "Genoa 61/62/63/64/6600 SuperVGA",
    "NCR 77C21/22/22E/22E+ SuperVGA",
    "Oak Technologies OTI-037C/067/077/087 SuperVGA",
    "Paradise/Western Digital PVGA1A,WD90C00/1x/2x/3x SuperVGA",
    "Realtek RT3106 SuperVGA",
    "Trident 8800CS,8900B/C/CL/CX,90x0 SuperVGA",
    "Tseng Labs ET3000-AX/BX/BP SuperVGA",
    "Tseng Labs ET4000/W32/W32I SuperVGA",
    "VESA compatible SuperVGA",
    "Video 7 HT-208/16 SuperVGA",
    "Avance Logic AL2101 SuperVGA",
    "MXIC MX68000/10 SuperVGA",
    "Primus P2000 SuperVGA",
};

// Type codes 1 to 5 follow MouseDriverFacts; any other code, 0 included, reads "unknown type".
std::string MouseTypeName(int type) {
  switch (type) {
    case 1: return "bus mouse";
    case 2: return "serial mouse";
    case 3: return "Inport mouse";
    case 4: return "PS/2 mouse";
    case 5: return "HP mouse";
    default: return "unknown type";
  }
}

// Numbers as the report writes them: bare digits, or led by a blank where
// the sign would stand.
std::string Bare(int n) { return std::to_string(n); }
// BlankLed(2) gives " 2" and BlankLed(-3) gives "-3", so "with" + BlankLed(2) reads "with 2".
std::string BlankLed(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

}  // namespace

bool StartUp() {
  // Read before SetTextMode changes the mode, so ShutDown can restore what was there at start.
  state.SavedVideoMode = static_cast<std::int16_t>(kit::GetVideoMode());
  kit::SetTextMode();
  kit::ClearTextScreen();
  for (int i = 0; i < 34; ++i) kit::InKey();  // keys typed ahead are thrown away

  kit::PrintAt(1, 4, "Korvel Flightsim");
  kit::PrintAt(2, 4, "Version .96");
  kit::PrintAt(4, 10, kCopyright);

  const int processor = kit::DetectProcessor();
  if (processor < 386) {
    kit::PrintLine("This program requires a 80386 or better processor.");
    // Bare joins the code to the prefix, so a processor code of 286 prints "a 80286".
    kit::PrintLine("Processor is identified as a 80" + Bare(processor) + ".");
    return false;
  }

  const int chip = kit::DetectSvgaChip();
  // Refusing codes outside 1..20 also keeps the kChipNames lookup in range.
  if (chip < 1 || chip > 20) {
    kit::PrintLine("Unable to identify video card or it is not a SuperVGA video adapter.");
    return false;
  }
  kit::PrintLine(std::string("Video card/chip is identified as a ") + kChipNames[chip] + ".");

  const int memory = kit::DetectVideoMemory();
  if (memory < 1) {
    kit::PrintLine("Unable to identify the amount of installed video memory.");
    return false;
  }
  kit::PrintLine("Installed video memory identified as " + Bare(memory) + " kB.");
  // Memory is in kB, and anything from 511 up passes: 512 goes on, 256 ends the start.
  if (memory < 511) {
    kit::PrintLine("Not enough video memory");
    return false;
  }

  const int buttons = kit::DetectMouse();
  // The DetectMouse result counts as buttons; 0 or less means no mouse, and only then is
  // GetMouseInfo skipped.
  if (buttons > 0) {
    int major = 0, minor = 0, type = 0, irq = 0;
    kit::GetMouseInfo(major, minor, type, irq);
    kit::PrintLine("Microsoft compatible " + MouseTypeName(type) + " detected with" + BlankLed(buttons) +
                   " buttons on IRQ" + BlankLed(irq) + ".");
    kit::PrintLine("Software driver version is" + BlankLed(major) + "." + Bare(minor) +
                   " (Microsoft equivalent version).");
  } else {
    kit::PrintLine("No Microsoft compatible mouse detected.");
  }
  kit::PrintLine("");
  return true;
}
