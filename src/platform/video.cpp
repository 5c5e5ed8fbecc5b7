#include "platform/video.h"

#include <algorithm>

#include "platform/detection.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/vga_palette.h"

namespace kit {

namespace {

constexpr int kVesa640x480x256 = 0x101;

void SetDisplay(bool graphics) {
  if (graphics != machine.displayGraphics) {
    machine.displayGraphics = graphics;
    AttachedHost().DisplayModeChanged(graphics);
  }
}

void ForgetGraphicsMode() {
  machine.screenW = machine.screenH = 0;
  machine.view = View{};
}

// What the BIOS does on a mode set: the new mode starts with a cleared
// screen and the default colour table. The text cursor is the program's
// print position and stays where it was.
void BiosSetMode(int mode) {
  machine.biosMode = mode & 0xFF;
  ForgetGraphicsMode();
  machine.screen.fill(0);
  machine.dac = DefaultVgaPalette();
  if (IsTextMode(machine.biosMode)) {
    for (auto& row : machine.text.cells) row.fill(' ');
    SetDisplay(false);
    AttachedHost().Text({TextEvent::Clear});
  } else {
    SetDisplay(true);
  }
  Touch();
}

}  // namespace

int GetVideoMode() { return machine.biosMode; }

int SetTextMode() {
  ExitMouse();
  BiosSetMode(3);
  return 1;
}

void SetVideoMode(int mode) { BiosSetMode(mode); }

int SetGraphicsMode640() {
  ExitMouse();
  if (DetectVideoMemory() < 512) return 0;  // also 0 when no chip was identified
  machine.biosMode = kVesa640x480x256 & 0xFF;
  machine.screen.fill(0);
  machine.dac = DefaultVgaPalette();
  machine.screenW = kScreenWidth;
  machine.screenH = kScreenHeight;
  machine.view = View{0, 0, GetMaxX(), GetMaxY()};
  SetDisplay(true);
  Touch();
  return 1;
}

// 0 without a graphics mode.
int GetMaxX() { return std::max(machine.screenW - 1, 0); }

int GetMaxY() { return std::max(machine.screenH - 1, 0); }

int SetView(int x1, int y1, int x2, int y2) {
  if (0 <= x1 && x1 <= x2 && x2 <= GetMaxX() && 0 <= y1 && y1 <= y2 && y2 <= GetMaxY()) {
    machine.view = View{x1, y1, x2, y2};
    return 1;
  }
  return 0;
}

}  // namespace kit
