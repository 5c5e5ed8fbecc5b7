/*
 * Tracks the mouse pointer within its clamp bounds and draws the arrow straight into the screen
 * pixels. It saves the pixels the arrow covers, so erasing puts them back exactly. EnterMouse
 * turns support on and centres the pointer. FeedMouseMotion moves it, redrawing only while it is
 * shown. ShowMouse and HideMouse draw and erase the arrow, and ExitMouse hides it before turning
 * support off. Nothing happens without a detected driver.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "host_api/display_model.h"
#include "host_api/feed.h"
#include "platform/detection.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace kit {

namespace {

// The default arrow: 0 outline, F inside, '.' transparent. The tip is the
// hot spot at column 1, row 2.
// clang-format off
constexpr const char* kArrow[kPointerHeight] = {
    "................", "................", ".0..............", ".00.............",
    ".0F0............", ".0FF0...........", ".0FFF0..........", ".0FFFF0.........",
    ".0FFFFF0........", ".0FFFFFF0.......", ".0FFFFFFF0......", ".0FFFFFFFF0.....",
    ".0FFFFFFFFF0....", ".0FFFFFFFFFF0...", ".0FFFFFF00000...", ".0FFF0FF0.......",
    ".0FF0.0FF0......", ".0F0..0FF0......", ".00....0FF0.....", ".0.....0FF0.....",
    "........0FF0....", "........0FF0....", ".........00.....", "................"};
// clang-format on

template <typename F>
void ForPointerPixels(int left, int top, F f) {
  for (int r = 0; r < kPointerHeight; ++r) {
    const int y = top + r;
    // Off-screen cells are skipped both when saving and when erasing, because underX/underY stay
    // the same, so their stale under entries are never written back.
    if (y < 0 || y >= machine.screenH) continue;
    for (int c = 0; c < kPointerWidth; ++c) {
      const int x = left + c;
      if (x < 0 || x >= machine.screenW) continue;
      f(machine.screen[static_cast<std::size_t>(y) * kScreenWidth + x], r * kPointerWidth + c, kArrow[r][c]);
    }
  }
}

void DrawPointer() {
  MouseState& m = machine.mouse;
  // The image's corner is the position minus the hot spot: a pointer at (100,50) puts the arrow's
  // top-left at (99,48).
  m.underX = m.x - kPointerHotX;
  m.underY = m.y - kPointerHotY;
  ForPointerPixels(m.underX, m.underY, [&](std::uint8_t& px, int i, char shape) {
    m.under[i] = px;
    if (shape == '0') px = 0;
    if (shape == 'F') px = 15;
  });
  Touch();
}

void ErasePointer() {
  MouseState& m = machine.mouse;
  ForPointerPixels(m.underX, m.underY, [&](std::uint8_t& px, int i, char) { px = m.under[i]; });
  Touch();
}

}  // namespace

void FeedMouseMotion(int x, int y) {
  MouseState& m = machine.mouse;
  if (!m.driverPresent || !m.active) return;
  x = std::clamp(x, m.minX, m.maxX);
  y = std::clamp(y, m.minY, m.maxY);
  // If the position is unchanged after clamping, there is no redraw and no generation bump.
  if (x == m.x && y == m.y) return;
  // The arrow is erased at the old corner before the position changes.
  if (m.shown) ErasePointer();
  m.x = x;
  m.y = y;
  if (m.shown) DrawPointer();
}

void FeedMouseButtons(int bits) { machine.mouse.buttons = bits & 7; }

int EnterMouse() {
  MouseState& m = machine.mouse;
  if (!m.driverPresent || m.active) return 0;
  m.active = true;
  m.shown = false;
  m.minX = 0;
  m.minY = 0;
  m.maxX = GetMaxX();
  m.maxY = GetMaxY();
  // The pointer starts centred: with bounds 0..639 and 0..479, x = 319 and y = 239.
  m.x = m.minX + (m.maxX - m.minX) / 2;
  m.y = m.minY + (m.maxY - m.minY) / 2;
  // Returns 0 when either maximum is 0, yet support stays active.
  return m.maxX > 0 && m.maxY > 0 ? 1 : 0;
}

int ExitMouse() {
  MouseState& m = machine.mouse;
  if (!m.active) return 0;
  HideMouse();
  m.active = false;
  return 1;
}

void GetMouseStatus(std::int16_t& x, std::int16_t& y, std::int16_t& buttons) {
  PollHost(PollKind::Mouse);
  const MouseState& m = machine.mouse;
  if (m.driverPresent && m.active) {
    x = static_cast<std::int16_t>(m.x);
    y = static_cast<std::int16_t>(m.y);
    buttons = static_cast<std::int16_t>(m.buttons);
  } else {
    // Without active support the status is all zeros, but the host was still polled.
    x = y = buttons = 0;
  }
}

void ShowMouse() {
  MouseState& m = machine.mouse;
  if (!m.driverPresent || !m.active || m.shown) return;
  DrawPointer();
  m.shown = true;
}

void HideMouse() {
  MouseState& m = machine.mouse;
  if (!m.shown) return;
  m.shown = false;
  ErasePointer();
}

}  // namespace kit
