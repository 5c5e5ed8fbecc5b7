#include "hosts/desktop/player_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hosts::desktop {

namespace fs = std::filesystem;

namespace {

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool WriteFileAtomically(const fs::path& path, bool replace, const std::function<bool(const fs::path&)>& write,
                         std::string& why) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    why = "cannot make " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Hidden, and beside the file, so that the rename stays on one file system.
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    why = Errno("cannot make a temporary file");
    return false;
  }
  // mkostemp makes it for the owner alone; the file gets what the player's umask gives new files.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  errno = 0;
  bool ok = write(temporary);
  if (!ok) {
    // Most often the disk is full: the system's word says so.
    why = "cannot write " + path.string() + (errno != 0 ? ": " + std::string(std::strerror(errno)) : "");
  } else if (replace) {
    ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) why = Errno("cannot rename the temporary file");
  } else if (link(temporary.c_str(), path.c_str()) != 0) {
    // A link fails rather than replace; where the file system has no links,
    // a rename after a look.
    ok = false;
    if (errno == EEXIST || fs::exists(path, ec)) {
      why = path.string() + " exists";
    } else {
      ok = std::rename(temporary.c_str(), path.c_str()) == 0;
      if (!ok) why = Errno("cannot name the file");
    }
  }
  unlink(temporary.c_str());  // after the link, or after a failure; gone already after a rename
  return ok;
}

bool WriteFileWhole(const fs::path& path, std::string_view text, std::string& why) {
  return WriteFileAtomically(
      path, true,
      [&](const fs::path& temporary) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return false;
        std::string_view rest = text;
        while (!rest.empty()) {
          const ssize_t n = ::write(fd, rest.data(), rest.size());
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) break;
          rest.remove_prefix(static_cast<std::size_t>(n));
        }
        return close(fd) == 0 && rest.empty();
      },
      why);
}

}  // namespace hosts::desktop
