#include "platform/fonts.h"

#include "platform/state.h"

namespace kit {

extern const FontRecord kBuiltinFont8x14;  // generated from data/fonts

void SetFont(const FontRecord& font) { g.font = font; }

const FontRecord& BuiltinFont() { return kBuiltinFont8x14; }

}  // namespace kit
