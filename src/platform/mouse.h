// Mouse support: the tracked pointer and the arrow drawn into the screen.
#pragma once

#include <cstdint>

namespace kit {

int EnterMouse();
int ExitMouse();
void GetMouseStatus(std::int16_t& x, std::int16_t& y, std::int16_t& buttons);
void ShowMouse();
void HideMouse();

// The default arrow: 16x24, hot spot at column 1, row 2.
constexpr int kPointerWidth = 16;
constexpr int kPointerHeight = 24;
constexpr int kPointerHotX = 1;
constexpr int kPointerHotY = 2;

}  // namespace kit
