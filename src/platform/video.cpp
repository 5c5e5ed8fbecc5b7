#include "platform/video.h"

#include <algorithm>

#include "platform/detection.h"
#include "platform/mouse.h"
#include "platform/state.h"
#include "platform/vga_palette.h"

namespace kit {

namespace {

constexpr int kVesa640x480x256 = 0x101;

void SetDisplay(bool graphics) {
  if (graphics != g.displayGraphics) {
    g.displayGraphics = graphics;
    H().DisplayModeChanged(graphics);
  }
}

void ForgetGraphicsMode() {
  g.screenW = g.screenH = 0;
  g.view = View{};
}

// What the BIOS does on a mode set: the new mode starts with a cleared
// screen and the default colour table. The text cursor is the program's
// print position and stays where it was.
void BiosSetMode(int mode) {
  g.biosMode = mode & 0xFF;
  ForgetGraphicsMode();
  g.screen.fill(0);
  g.dac = DefaultVgaPalette();
  if (IsTextMode(g.biosMode)) {
    for (auto& row : g.text.cells) row.fill(' ');
    SetDisplay(false);
    H().Text({TextEvent::Clear});
  } else {
    SetDisplay(true);
  }
  Touch();
}

}  // namespace

int GetVideoMode() { return g.biosMode; }

int SetTextMode() {
  ExitMouse();
  BiosSetMode(3);
  return 1;
}

void SetVideoMode(int mode) { BiosSetMode(mode); }

int SetGraphicsMode640() {
  ExitMouse();
  if (DetectVideoMemory() < 512) return 0;  // also 0 when no chip was identified
  g.biosMode = kVesa640x480x256 & 0xFF;
  g.screen.fill(0);
  g.dac = DefaultVgaPalette();
  g.screenW = kScreenWidth;
  g.screenH = kScreenHeight;
  g.view = View{0, 0, GetMaxX(), GetMaxY()};
  SetDisplay(true);
  Touch();
  return 1;
}

// 0 without a graphics mode.
int GetMaxX() { return std::max(g.screenW - 1, 0); }

int GetMaxY() { return std::max(g.screenH - 1, 0); }

int SetView(int x1, int y1, int x2, int y2) {
  if (0 <= x1 && x1 <= x2 && x2 <= GetMaxX() && 0 <= y1 && y1 <= y2 && y2 <= GetMaxY()) {
    g.view = View{x1, y1, x2, y2};
    return 1;
  }
  return 0;
}

}  // namespace kit
