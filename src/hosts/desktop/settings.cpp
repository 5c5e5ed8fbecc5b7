/*
 * Reads and writes the window settings file. LoadSettings reads at most kMaxFileBytes + 1 bytes. A
 * missing file gives defaults quietly, while a read error, an oversized file or a parse failure
 * gives defaults plus one log line. ParseSettings walks the text line by line and accepts blank
 * lines, # comments and any key = value line, checking the values of fullscreen and scale.
 * FormatSettings writes back only the keys that are set, and SaveSettings hands that text to
 * WriteFileWhole.
 */
#include "hosts/desktop/settings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "hosts/desktop/log.h"
#include "hosts/desktop/player_files.h"
#include "hosts/desktop/xdg.h"

namespace hosts::desktop {

namespace fs = std::filesystem;

namespace {

// A settings file is a few lines; anything this big is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Strips spaces, tabs and carriage returns at both ends, so a file with CRLF endings parses too;
// an all-blank line becomes empty.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

WindowSettings Overlay(const WindowSettings& under, const WindowSettings& over) {
  // A field of `over` wins whenever it holds a value, even fullscreen = false; only an unset field
  // falls through to `under`.
  return {over.fullscreen ? over.fullscreen : under.fullscreen, over.scale ? over.scale : under.scale};
}

std::optional<int> ParseScale(std::string_view text) {
  // Two digits at most keep n from overflowing: "07" gives 7, "33" is beyond kMaxScale, and "+5"
  // or "5x" fails on the non-digit.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kMaxScale) return std::nullopt;
  return n;
}

std::optional<WindowSettings> ParseSettings(std::string_view text, std::string& problem) {
  WindowSettings s;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line needs no newline, because npos empties the rest and ends the loop. `number`
    // counts blank and comment lines too, so the message gives the line's place in the file.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    // A line without '=' is damaged, and a key given twice keeps its last value.
    const std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
    bool good = eq != std::string_view::npos;
    if (good && key == "fullscreen") {
      good = value == "yes" || value == "no";
      if (good) s.fullscreen = value == "yes";
    } else if (good && key == "scale") {
      const auto scale = ParseScale(value);
      good = scale.has_value();
      if (good) s.scale = scale;
    }
    if (!good) {
      problem = "line " + std::to_string(number) + " is not understood";
      return std::nullopt;
    }
  }
  return s;
}

std::string FormatSettings(const WindowSettings& s) {
  std::string text = "# The window of Korvel Flightsim as it was last left; korvel writes this file.\n";
  // Unset fields are left out, so they read back unset rather than as a default.
  if (s.fullscreen) text += std::string("fullscreen = ") + (*s.fullscreen ? "yes" : "no") + "\n";
  if (s.scale) text += "scale = " + std::to_string(*s.scale) + "\n";
  return text;
}

fs::path SettingsPath() { return xdg::ConfigHome() / "korvel" / "korvel.conf"; }

WindowSettings LoadSettings(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // errno is saved at once, before building the log line can change it. A missing file (ENOENT)
    // is the first run and goes unlogged.
    const int err = errno;
    if (err != ENOENT) log::Line("cannot read " + path.string() + ": " + std::strerror(err) + "; the defaults hold");
    return {};
  }
  // Reading one byte past the limit tells an oversized file apart from one of exactly
  // kMaxFileBytes.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::string problem;
  std::optional<WindowSettings> s;
  // A file shorter than the buffer sets eof and fail but not bad, so only a real read error lands
  // here.
  if (in.bad()) problem = "it cannot be read";
  else if (text.size() > kMaxFileBytes) problem = "it is far too long";
  else s = ParseSettings(text, problem);
  if (!s) log::Line("the settings file " + path.string() + " is damaged (" + problem + "); the defaults hold");
  return s.value_or(WindowSettings{});
}

bool SaveSettings(const fs::path& path, const WindowSettings& settings) {
  std::string why;
  if (WriteFileWhole(path, FormatSettings(settings), why)) return true;
  log::Line("cannot save the settings in " + path.string() + ": " + why);
  return false;
}

}  // namespace hosts::desktop
