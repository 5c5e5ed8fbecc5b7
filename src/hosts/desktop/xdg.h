// Where a desktop program keeps its files: the XDG base directories.
#pragma once

#include <filesystem>
#include <string_view>

namespace hosts::desktop::xdg {

// The player's home: $HOME, else the password database's entry.
std::filesystem::path Home();

// $XDG_STATE_HOME (default ~/.local/state) and $XDG_CONFIG_HOME (default
// ~/.config); a value that is not an absolute path is ignored, as the XDG
// base directory rules ask.
std::filesystem::path StateHome();
std::filesystem::path ConfigHome();

// The player's pictures folder, as `xdg-user-dir PICTURES` tells it: the
// XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures.
std::filesystem::path PicturesDir();
// The same from the text of a user-dirs.dirs file; empty when it names none.
std::filesystem::path PicturesDirIn(std::string_view userDirs, const std::filesystem::path& home);

}  // namespace hosts::desktop::xdg
