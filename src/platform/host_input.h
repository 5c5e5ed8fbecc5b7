// What a host may call: input goes into the kit, and the display and text
// models come out for the host to show.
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

// Mouse driver events. Positions are in screen pixels; the kit clamps them.
void FeedMouseMotion(int x, int y);
void FeedMouseButtons(int bits);  // bit 0 left, 1 right, 2 middle
// One keystroke into the type-ahead buffer; ascii 0 marks an extended key.
// Returns false when the buffer was full and the key was dropped.
bool FeedKey(std::uint8_t ascii, std::uint8_t scan);

// The user asked to close the program (a window's close button): the
// program's next poll leaves through the normal shutdown.
void FeedQuitRequest();

// The display model.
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
