// Where a desktop program keeps its files: the XDG base directories.
#pragma once

#include <filesystem>

namespace korvel::xdg {

// The player's home: $HOME, else the password database's entry.
std::filesystem::path Home();

// $XDG_STATE_HOME (default ~/.local/state) and $XDG_CONFIG_HOME (default
// ~/.config); a value that is not an absolute path is ignored, as the
// specification asks.
std::filesystem::path StateHome();
std::filesystem::path ConfigHome();

// The player's pictures folder, as `xdg-user-dir PICTURES` tells it: the
// XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures.
std::filesystem::path PicturesDir();

}  // namespace korvel::xdg
