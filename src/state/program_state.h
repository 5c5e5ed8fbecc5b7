// The program's own state: one instance, living for the whole run, reset
// whole at power-on. It sits beneath every program layer (the picture layer
// keeps its colour tables here too, and the flow above it shows pictures),
// so each layer reaches the same state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/pictures.h"

// The one saved screen region: 20,001 words, allocated at start.
constexpr std::size_t kSaveBufferWords = 20001;

// The values of HoverState: no target highlighted, or the screen's k-th
// target, counted from 1.
constexpr std::int16_t kHoverNone = 0;
constexpr std::int16_t HoverTarget(int k) { return static_cast<std::int16_t>(k); }

struct ProgramState {
  // The mouse as the last GetMouseStatus call left it.
  std::int16_t MouseX = 0;
  std::int16_t MouseY = 0;
  std::int16_t MouseButtons = 0;

  // The pointer position of the previous poll in the quit box: its buttons
  // follow the pointer only when it has moved.
  std::int16_t LastMouseX = 0;
  std::int16_t LastMouseY = 0;

  // The BIOS video mode found at start, set again by the shutdown.
  std::int16_t SavedVideoMode = 0;

  // Which target of the screen in front is drawn highlighted: kHoverNone or
  // HoverTarget(k).
  std::int16_t HoverState = 0;

  // The colour tables ShowPicture works with; nothing else uses them.
  kit::Palette PicturePalette{};
  kit::Palette ScreenPalette{};

  // Null until ResetProgramState allocates it.
  std::unique_ptr<std::array<std::int16_t, kSaveBufferWords>> SaveBuffer;
};

extern ProgramState state;

std::span<std::byte> SaveBufferBytes();

// Every run starts from power-on values.
void ResetProgramState();
