#pragma once

// Back to the 80x25 text mode with the goodbye line.
void ShutDown();
