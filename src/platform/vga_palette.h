// The colour table a VGA loads when a mode is set.
#pragma once

#include <array>
#include <cstdint>

namespace kit {

std::array<std::uint8_t, 768> DefaultVgaPalette();

}  // namespace kit
