/*
 * Defines the one program state and restores its power-on values, with a newly allocated save
 * buffer.
 */
#include "state/program_state.h"

ProgramState state;

std::span<std::byte> SaveBufferBytes() { return std::as_writable_bytes(std::span(*state.SaveBuffer)); }

void ResetProgramState() {
  state = ProgramState{};
  state.SaveBuffer = std::make_unique<std::array<std::int16_t, kSaveBufferWords>>();
}
