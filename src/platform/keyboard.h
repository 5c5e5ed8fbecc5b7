// The keyboard, read without waiting from a BIOS-like type-ahead buffer.
#pragma once

#include <string>

namespace kit {

// "" when no key is waiting; one character for an ordinary key; a zero byte
// followed by the scan code for a function, cursor or other extended key.
std::string InKey();

// The buffer holds this many keystrokes; further ones are dropped.
constexpr int kTypeAheadKeys = 15;

}  // namespace kit
