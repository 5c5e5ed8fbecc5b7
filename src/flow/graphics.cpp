#include "flow/graphics.h"

#include "platform/mouse.h"
#include "platform/video.h"

using namespace kit;

void EnterGraphicsMode() {
  SetGraphicsMode640();
  EnterMouse();
}
