// The screens both hosts save: korvel-sim's shots and korvel's screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace hosts::png {

// Writes a 640x480 8-bit indexed PNG whose palette is the colour table, each
// 6-bit component v written as (v << 2) | (v >> 4). Returns false on failure.
bool WriteIndexedPng(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                     std::span<const std::uint8_t, 768> colourTable6);

}  // namespace hosts::png
