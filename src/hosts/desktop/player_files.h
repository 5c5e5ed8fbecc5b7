// Files written for the player: never half written, never over another.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace hosts::desktop {

// Writes `path` whole: `write` fills a new temporary file beside it (its
// folder is made when missing), which is then renamed to `path`. With
// `replace` false a file already at `path` stays and nothing is written.
// On failure the temporary file is removed and `why` says what failed.
bool WriteFileAtomically(const std::filesystem::path& path, bool replace,
                         const std::function<bool(const std::filesystem::path& temporary)>& write, std::string& why);

// The same for a text, replacing the file.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view text, std::string& why);

}  // namespace hosts::desktop
