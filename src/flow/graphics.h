#pragma once

// 640x480 with 256 colours, and the kit's mouse support.
void EnterGraphicsMode();

// Back to the 80x25 text mode with the goodbye line.
void ShutDown();
