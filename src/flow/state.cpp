/*
 * Defines the shared globals and owns the save buffer. ResetProgramState zeroes every value and
 * allocates a fresh buffer. SaveBuffer starts null, so SaveBufferBytes needs a reset first.
 */
#include "flow/state.h"

#include <memory>

std::int16_t MouseX = 0;
std::int16_t MouseY = 0;
std::int16_t MouseButtons = 0;
std::int16_t SavedVideoMode = 0;
std::int16_t HoverState = 0;
std::array<std::int16_t, kSaveBufferWords>* SaveBuffer = nullptr;

namespace {
std::unique_ptr<std::array<std::int16_t, kSaveBufferWords>> g_saveBuffer;
}

std::span<std::byte> SaveBufferBytes() { return std::as_writable_bytes(std::span(*SaveBuffer)); }

void ResetProgramState() {
  MouseX = MouseY = MouseButtons = 0;
  SavedVideoMode = 0;
  HoverState = 0;
  g_saveBuffer = std::make_unique<std::array<std::int16_t, kSaveBufferWords>>();
  SaveBuffer = g_saveBuffer.get();
}
