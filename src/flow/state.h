// The program's shared state: global, living for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The mouse as the last GetMouseStatus call left it.
extern std::int16_t MouseX;
extern std::int16_t MouseY;
extern std::int16_t MouseButtons;

// The BIOS video mode found at start, set again by the shutdown.
extern std::int16_t SavedVideoMode;

// Which target of the screen in front is drawn highlighted; 0 none.
extern std::int16_t HoverState;

// The one saved screen region: 20,001 words, allocated at start.
constexpr std::size_t kSaveBufferWords = 20001;
extern std::array<std::int16_t, kSaveBufferWords>* SaveBuffer;
std::span<std::byte> SaveBufferBytes();

// Every run starts from power-on values.
void ResetProgramState();
