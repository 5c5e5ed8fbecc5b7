/*
 * Copies a font record into the machine state and returns the built-in 8x14 font.
 */
#include "platform/fonts.h"

#include "platform/machine.h"

namespace kit {

extern const FontRecord kBuiltinFont8x14;  // generated from data/fonts

void SetFont(const FontRecord& font) { machine.font = font; }

const FontRecord& BuiltinFont() { return kBuiltinFont8x14; }

}  // namespace kit
