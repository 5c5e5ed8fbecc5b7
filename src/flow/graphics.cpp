/*
 * Sets the 640x480 graphics mode first, then enters mouse support.
 */
#include "flow/graphics.h"

#include "platform/mouse.h"
#include "platform/video.h"

void EnterGraphicsMode() {
  kit::SetGraphicsMode640();
  kit::EnterMouse();
}
