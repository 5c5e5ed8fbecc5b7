// What korvel remembers of its window between runs: the settings file
// $XDG_CONFIG_HOME/korvel/korvel.conf, "key = value" lines and # comments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hosts::desktop {

// The largest scale anyone can mean: 20480 pixels across.
constexpr int kMaxScale = 32;

// How the window is to be shown. What is left unset is chosen at start: a
// window, at the largest scale that fits the desktop.
struct WindowSettings {
  std::optional<bool> fullscreen;
  std::optional<int> scale;
  bool operator==(const WindowSettings&) const = default;
};

// `over` wins where it says something: the command line over the file.
WindowSettings Overlay(const WindowSettings& under, const WindowSettings& over);

// A scale as written on the command line or in the file: a whole number
// from 1 to kMaxScale, nothing else.
std::optional<int> ParseScale(std::string_view text);

// The settings in a file's text. Unknown keys are passed over (a newer
// version may have written them); any other line that is not blank, a
// comment or a known key with a good value makes the file damaged:
// nothing, and `problem` says where.
std::optional<WindowSettings> ParseSettings(std::string_view text, std::string& problem);
std::string FormatSettings(const WindowSettings& settings);

// $XDG_CONFIG_HOME/korvel/korvel.conf.
std::filesystem::path SettingsPath();

// The file's settings; none when it does not exist. A file that cannot be
// read or is damaged gives none too, and one line in the log.
WindowSettings LoadSettings(const std::filesystem::path& path);

// Writes the file whole (a temporary file renamed over it), making its
// folder when missing. A failure is told in the log; false then.
bool SaveSettings(const std::filesystem::path& path, const WindowSettings& settings);

}  // namespace hosts::desktop
