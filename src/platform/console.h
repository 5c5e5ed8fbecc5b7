// The 80x25 text screen. Rows and columns count from 1.
#pragma once

#include <string_view>

namespace kit {

// Clears the screen and puts the cursor at row 1, column 1.
void ClearTextScreen();
// Writes text at row, column and moves the cursor to the start of the next line.
void PrintAt(int row, int col, std::string_view text);
// Writes text at the cursor and moves it to the start of the next line.
void PrintLine(std::string_view text);
// True when standard input or standard output does not go to a terminal.
bool ConsoleRedirected();

}  // namespace kit
