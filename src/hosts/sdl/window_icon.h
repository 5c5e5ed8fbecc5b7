// The window's icon: the installed icons' picture, 64 pixels square, cut by
// pcxicon when the program is built.
#pragma once

#include <cstdint>

namespace hosts::sdl {

extern const int kWindowIconSide;
extern const std::uint8_t kWindowIconRgb[];  // kWindowIconSide squared pixels, 3 bytes each

}  // namespace hosts::sdl
