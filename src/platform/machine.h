// The kit's own state: the model of the PC behind every service. Internal
// to the kit; the program and the hosts go through the service headers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host_api/display_model.h"
#include "host_api/host.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace kit {

struct View {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TextScreen {
  std::array<std::array<char, kTextCols>, kTextRows> cells{};
  int row = 0;  // cursor, from 0
  int col = 0;
};

struct MouseState {
  bool driverPresent = false;  // DetectMouse found a driver
  bool active = false;         // mouse support on (handler installed)
  bool shown = false;
  int x = 0, y = 0;  // tracked position
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int buttons = 0;  // as the driver has them now
  // The pixels under the drawn pointer and where its image was put.
  std::array<std::uint8_t, kPointerWidth * kPointerHeight> under{};
  int underX = 0, underY = 0;
};

struct KeyBuffer {
  struct Key {
    std::uint8_t ascii, scan;
  };
  std::array<Key, kTypeAheadKeys + 1> ring{};  // one slot stays empty, as in the BIOS
  int head = 0, tail = 0;
};

// Everything the kit knows of the PC, with its power-on values.
struct Machine {
  Host* host = nullptr;  // the host attached for this run
  MachineFacts facts;

  // Video.
  int biosMode = 3;
  bool displayGraphics = false;  // what the display shows: text or pixels
  int screenW = 0, screenH = 0;  // 0 without a graphics mode
  View view;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> screen{};
  std::array<std::uint8_t, 768> dac{};
  std::uint64_t generation = 0;
  TextScreen text;

  // Detection and font.
  int chip = 0;  // remembered successful detection, 0 before
  FontRecord font{};

  MouseState mouse;
  KeyBuffer keys;
  bool quitRequested = false;
};

// The one PC of the run, made afresh when a host is attached (kit.h).
extern Machine machine;

// The host attached for this run.
Host& AttachedHost();
// Lets the host deliver input; then leaves for the shutdown if asked to.
void PollHost(PollKind kind);
void Touch();  // the screen or colour table changed
inline bool IsTextMode(int mode) { return mode <= 3 || mode == 7; }
void WaitRetrace();
void Plot(int x, int y, int colour, PixelMode mode);  // clipped to the view and the screen

}  // namespace kit
