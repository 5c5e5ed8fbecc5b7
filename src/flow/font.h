#pragma once

// Loads "digital.fnt" from the current directory and installs it as the
// text font. A missing or wrongly sized file is fatal run-time error 53.
void LoadTextFont();
