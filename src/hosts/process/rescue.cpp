#include "hosts/process/rescue.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "hosts/desktop/log.h"

namespace hosts::process::rescue {

namespace {

// Plain data only: the handlers read these at any moment.
termios gFound{};
volatile std::sig_atomic_t gHaveTerminal = 0;
char gReset[64];
std::size_t gResetSize = 0;
volatile pid_t gChildGroup = 0;

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Waits up to `ms` for the group to be gone, reaping its leader, our child.
bool AwaitGroup(pid_t group, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    int status = 0;
    while (waitpid(-group, &status, WNOHANG) > 0) {
    }
    if (GroupGone(group)) return true;
    const timespec tick{0, 10'000'000};
    nanosleep(&tick, nullptr);
  }
  return GroupGone(group);
}

// The terminal the player's again, a flight ended, and one line for the player.
void TellInternalError(const std::string& what) {
  RestoreTerminal();
  EndChildGroup();
  desktop::log::Tell("internal error: " + what);
}

std::string CurrentExceptionText() {
  try {
    if (const auto e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
  return "the program was ended from within";
}

}  // namespace

void KeepTerminal(const termios& found, std::string_view resetBytes) {
  gHaveTerminal = 0;
  gFound = found;
  gResetSize = std::min(resetBytes.size(), sizeof gReset);
  std::copy_n(resetBytes.begin(), gResetSize, gReset);
  gHaveTerminal = 1;
}

void ForgetTerminal() { gHaveTerminal = 0; }

void PutBackTerminal() {
  if (gHaveTerminal == 0) return;
  WriteAll(1, gReset, gResetSize);
  tcsetattr(0, TCSANOW, &gFound);
}

void RestoreTerminal() {
  PutBackTerminal();
  gHaveTerminal = 0;
}

void KeepChildGroup(pid_t group) { gChildGroup = group; }

void EndChildGroup() {
  const pid_t group = gChildGroup;
  if (group <= 0) return;
  gChildGroup = 0;
  kill(-group, SIGCONT);  // a stopped group cannot act on SIGTERM
  kill(-group, SIGTERM);
  if (!AwaitGroup(group, kChildGraceMs)) {
    kill(-group, SIGKILL);
    AwaitGroup(group, 500);
  }
}

bool GroupGone(pid_t group) { return kill(-group, 0) != 0 && errno == ESRCH; }

void DisplayLost() {
  RestoreTerminal();
  EndChildGroup();
  desktop::log::Tell("the display was lost");
  _exit(kDisplayLostStatus);
}

int RunGuarded(const std::function<int()>& run) {
  std::set_terminate([] {
    TellInternalError(CurrentExceptionText());
    _exit(kInternalErrorStatus);
  });
  // A library that calls exit() leaves no raw terminal behind either.
  std::atexit([] { RestoreTerminal(); });
  try {
    return run();
  } catch (...) {
    // The host is gone by now, and has restored the terminal.
    TellInternalError(CurrentExceptionText());
    return kInternalErrorStatus;
  }
}

}  // namespace hosts::process::rescue
