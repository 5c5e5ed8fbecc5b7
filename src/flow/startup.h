#pragma once

// The banner and the hardware report in text mode. Returns false when the
// PC was refused; the program then ends with exit status 0.
bool StartUp();
