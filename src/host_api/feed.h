// Input a host feeds into the kit, as the PC's mouse driver and keyboard
// would have delivered it. Called from Host::Poll (and from the waits a
// host makes inside its calls).
#pragma once

#include <cstdint>

namespace kit {

// Mouse driver events. Positions are in screen pixels; the kit clamps them.
void FeedMouseMotion(int x, int y);
void FeedMouseButtons(int bits);  // bit 0 left, 1 right, 2 middle
// One keystroke into the type-ahead buffer; ascii 0 marks an extended key.
// Returns false when the buffer was full and the key was dropped.
bool FeedKey(std::uint8_t ascii, std::uint8_t scan);

// The player asked to close the program (a window's close button): the
// program's next poll leaves through the normal shutdown.
void FeedQuitRequest();

}  // namespace kit
