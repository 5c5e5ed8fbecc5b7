// Buttons: a free-standing push button and the two halves of a split one.
#pragma once

#include <string_view>

// (x, y) is the top-left pixel of the caption. Callers hide the pointer.
void DrawButton(int x, int y, std::string_view caption);
void DrawYesButton(int x, int y, std::string_view caption);
void DrawNoButton(int x, int y, std::string_view caption);

// Redraws the caption normal or highlighted. Hides the pointer and leaves it
// hidden: the caller records its hover state, then shows the pointer.
void DrawButtonCaption(int x, int y, std::string_view caption, bool highlighted);
