// The page's side of the web host: small JavaScript functions of the page
// (page/page.js) that the host calls to show the screen, sound the speaker,
// read the data files and wait. Only this file's implementation speaks
// JavaScript; the waits yield to the browser (Asyncify) and come back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/picture_fit.h"

namespace hosts::web::browser {

// A steady clock in seconds.
double Now();
// The local time of day in hundredths of a second since midnight.
std::int32_t TimeOfDayHundredths();

// The 640x480 picture as RGBA bytes, onto the canvas.
void ShowFrame(const std::uint8_t* rgba);
// The 80x25 text screen as 25 lines of UTF-8.
void ShowText(const std::string& lines);
// Which of the two the screen shows.
void ShowGraphics(bool graphics);
// The screen area's size in device pixels, and how many of them a CSS pixel has.
void AreaSize(int& width, int& height, double& devicePixelRatio);
// Where the picture (or the text screen) goes in the area, in device pixels.
void PlaceScreen(const common::Rect& picture, double devicePixelRatio);

void Tone(int hz, double seconds);
// The line below the screen that says there is no flight engine here.
void SayNoFlight();
void ToggleFullScreen();

// The program has ended: its last screen stays, with the "Run again" button.
void Ended();

// Yields to the browser until Wake() is called (by an input event) or
// `seconds` have passed.
void Wait(double seconds);
void Wake();
// Yields until the display's next refresh, at most about 60 a second.
void WaitRetrace();
// Yields until the "Run again" button is pressed.
void WaitForRunAgain();

struct DataFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
// The program's data files, once the page has them (it may still be
// loading them); none when they could not be loaded.
std::vector<DataFile> DataFiles();

}  // namespace hosts::web::browser
