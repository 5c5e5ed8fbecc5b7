// Typed text as the PC's keyboard delivers it: code page 437. Shared by the
// hosts whose keys arrive as UTF-8 (a window's text input, a terminal, a
// web page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hosts::common {

// The UTF-8 character at the start of `s` (not empty): the bytes it takes
// (0 when it is cut off and more may come), and its code point in `c`, or
// nothing for bytes that make no character.
std::size_t DecodeUtf8(std::string_view s, std::optional<char32_t>& c);

// The PC's code page 437 code of a character above ASCII, if it has one.
std::optional<std::uint8_t> Cp437For(char32_t c);

// The character that code page 437 has at a code from 0x80 up.
char32_t Cp437Char(std::uint8_t code);

// The PC's codes of the characters of UTF-8 text: printable ASCII as it
// is, the characters that code page 437 has as their codes there; others
// are dropped.
std::vector<std::uint8_t> Cp437Text(std::string_view utf8);

}  // namespace hosts::common
