// For tools, tests and fuzzers that use the kit without the program around
// it: power-on with a host, then the 640x480 mode as the program reaches it.
#pragma once

#include "host_api/attach.h"
#include "host_api/host.h"
#include "platform/detection.h"
#include "platform/video.h"

namespace kit {

// Detection comes first, since it installs the built-in font.
inline void StartIn640(Host& host) {
  Attach(host);
  DetectSvgaChip();
  SetGraphicsMode640();
}

}  // namespace kit
