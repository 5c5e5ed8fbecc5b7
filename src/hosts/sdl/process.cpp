/*
 * Spawns a child and polls for its end without blocking, calling service between checks.
 */
#include "hosts/sdl/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace korvel {

kit::CommandOutcome RunChild(const std::vector<std::string>& argv, const std::function<void(pid_t)>& service) {
  if (argv.empty()) return kit::CommandOutcome::NotStarted;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes args[0] as the path itself, with no PATH search.
  const int rc = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // Only ENOMEM is told apart from other spawn failures.
  if (rc != 0) return rc == ENOMEM ? kit::CommandOutcome::NoMemory : kit::CommandOutcome::NotStarted;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // Ends once the child is reaped or waitpid fails; EINTR loops again.
    if (done == pid || (done < 0 && errno != EINTR)) break;
    service(pid);
  }
  return kit::CommandOutcome::Ran;
}

}  // namespace korvel
