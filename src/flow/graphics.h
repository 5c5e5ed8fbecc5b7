#pragma once

// 640x480 with 256 colours, and the kit's mouse support.
void EnterGraphicsMode();
