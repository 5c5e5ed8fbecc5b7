/*
 * Sends the process's standard error into an appended log file and keeps a duplicate of the
 * original for the player's messages. Start does this once. Line writes only after Start has
 * opened a file. Tell called before Start writes to standard error as it is.
 */
#include "hosts/desktop/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "hosts/desktop/xdg.h"

namespace hosts::desktop::log {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxBytes = 1 << 20;

std::string gPath;
// Duplicated at 3 or above with close-on-exec, so a child gets it only when it is handed over.
int gOriginal = -1;  // standard error as found
bool gStarted = false;

void WriteAll(int fd, std::string_view bytes) {
  // Retries interrupted or short writes, and gives up on any other failure or a missing
  // descriptor.
  while (fd >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S ", &local);
  return buf;
}

// The log file, opened for appending; -1 when the folder cannot be made.
int OpenLog() {
  const fs::path dir = xdg::StateHome() / "korvel";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return -1;
  const fs::path file = dir / "korvel.log";
  // A log past the limit replaces any earlier moved-aside log.
  if (fs::file_size(file, ec) > kMaxBytes && !ec) fs::rename(file, dir / "korvel.log.1", ec);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) gPath = file.string();
  return fd;
}

}  // namespace

void Start() {
  if (gStarted) return;
  gStarted = true;
  gOriginal = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  int fd = OpenLog();
  // With no log, standard error points at the null device, so library output still stays off the
  // terminal.
  if (fd < 0) fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::dup2(fd, 2);  // dup2 clears close-on-exec on 2; a child gets the original back explicitly
    ::close(fd);
  }
  Line("korvel 0.96 started");
}

const std::string& Path() { return gPath; }

void Line(std::string_view text) {
  // Without a log file nothing is written, not even to the null device.
  if (!gStarted || gPath.empty()) return;
  std::string line = Stamp();
  line += text;
  line += '\n';
  WriteAll(2, line);
}

void Tell(std::string_view text) {
  std::string line = "korvel: ";
  line += text;
  line += '\n';
  WriteAll(gStarted ? gOriginal : 2, line);
  Line(text);
}

int OriginalStderr() { return gStarted ? gOriginal : 2; }

}  // namespace hosts::desktop::log
