// Screenshots of the window: the kit's 640x480 screen as an indexed PNG in
// the player's pictures folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>

namespace hosts::desktop {

struct SavedShot {
  bool ok = false;
  std::string name;  // the file's name in the folder, when saved
  std::string why;   // what failed, when not
};

// Saves the screen into `dir` (made when missing) as
// korvel-YYYYMMDD-HHMMSS.png of the local time `when`; another shot of the
// same second gets -2, -3 and so on before the .png. An existing file is
// never replaced.
SavedShot SaveScreenshot(const std::filesystem::path& dir, std::time_t when, std::span<const std::uint8_t> pixels,
                         std::span<const std::uint8_t, 768> colourTable6);

// <pictures folder>/korvel.
std::filesystem::path ScreenshotDir();

}  // namespace hosts::desktop
