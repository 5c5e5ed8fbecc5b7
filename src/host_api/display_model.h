// What a host shows: the kit's model of the PC's display, read out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTextRows = 25;
constexpr int kTextCols = 80;

// Whether the display shows pixels (true) or the text screen.
bool DisplayIsGraphics();
std::span<const std::uint8_t, kScreenWidth * kScreenHeight> ScreenPixels();
std::span<const std::uint8_t, 768> ColourTable();  // 6-bit components
// Grows whenever pixels or colours change, so a host presents only on change.
std::uint64_t DisplayGeneration();

// Whether the kit's mouse support currently has a pointer on the screen,
// and where mouse support has the pointer (its hot spot).
bool PointerShown();
void PointerPosition(int& x, int& y);

// The 80x25 text screen, one string of 80 characters a row.
std::array<std::string, kTextRows> TextScreenRows();

}  // namespace kit
