/*
 * Finds the player's home and the XDG config, state and pictures folders. Home prefers $HOME, then
 * the password database entry, then the root folder. The base directories take their environment
 * variable only when it holds an absolute path. PicturesDir reads up to 64 KiB of user-dirs.dirs
 * and lets PicturesDirIn take the last valid XDG_PICTURES_DIR line, with home/Pictures as the
 * fallback.
 */
#include "hosts/desktop/xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace hosts::desktop::xdg {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteFromEnv(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  // An empty or relative value counts as unset.
  if (v != nullptr && v[0] == '/') return v;
  return fallback;
}

// One value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path", in double
// quotes, with shell backslash escapes. Empty when it is neither.
fs::path UserDirValue(const std::string& raw, const fs::path& home) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return {};
  std::string v;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    v += raw[i];
  }
  if (v.rfind("$HOME", 0) == 0) {
    const std::string rest = v.substr(5);
    // "$HOMEX" is refused, while "$HOME" alone or "$HOME/Pictures" expands: with home /home/p the
    // latter gives /home/p/Pictures.
    if (!rest.empty() && rest[0] != '/') return {};
    return home.string() + rest;
  }
  if (!v.empty() && v[0] == '/') return v;
  return {};
}

}  // namespace

fs::path Home() {
  const char* h = std::getenv("HOME");
  if (h != nullptr && h[0] != '\0') return h;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return "/";
}

fs::path StateHome() { return AbsoluteFromEnv("XDG_STATE_HOME", Home() / ".local" / "state"); }

fs::path ConfigHome() { return AbsoluteFromEnv("XDG_CONFIG_HOME", Home() / ".config"); }

fs::path PicturesDirIn(std::string_view userDirs, const fs::path& home) {
  fs::path found;
  while (!userDirs.empty()) {
    const auto end = userDirs.find('\n');
    std::string line(userDirs.substr(0, end));
    userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
    const auto start = line.find_first_not_of(" \t");
    // Indented assignments still count; blank lines and comments are skipped.
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // For an all-whitespace value, npos + 1 wraps to 0 and the value empties, which UserDirValue
    // then rejects.
    value.erase(value.find_last_not_of(" \t\r") + 1);
    // The last good assignment wins, as when the shell reads the file.
    if (fs::path v = UserDirValue(value, home); !v.empty()) found = v;
  }
  return found;
}

fs::path PicturesDir() {
  const fs::path home = Home();
  // A missing file leaves the stream failed, so gcount is 0, the text is empty and the fallback
  // applies.
  std::ifstream in(ConfigHome() / "user-dirs.dirs", std::ios::binary);
  // A few lines; a file far longer is not one.
  std::string text(64 * 1024, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  const fs::path found = PicturesDirIn(text, home);
  return found.empty() ? home / "Pictures" : found;
}

}  // namespace hosts::desktop::xdg
