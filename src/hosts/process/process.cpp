#include "hosts/process/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "hosts/desktop/log.h"
#include "hosts/process/rescue.h"
#include "hosts/process/signals.h"

extern char** environ;

namespace hosts::process {

namespace {

// Makes `group` the terminal's foreground, as a shell does for a job; a
// process that is not in the foreground itself gets SIGTTOU for trying.
void GiveTerminal(pid_t group) {
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &block, &old);
  tcsetpgrp(0, group);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool InForeground() { return isatty(0) == 1 && tcgetpgrp(0) == getpgrp(); }

// The stop key reached the child, which has the terminal: this program
// stops with it as the player's shell's job, the terminal as the player
// had it, and when continued in the foreground gives the child the
// terminal back, in the child's settings, and continues it. Whether it was
// continued in the foreground.
bool StopWithChild(pid_t group) {
  termios childs{};
  const bool saved = tcgetattr(0, &childs) == 0;
  GiveTerminal(getpgrp());
  rescue::PutBackTerminal();
  signals::StopNow();
  const bool foreground = InForeground();
  if (foreground) {
    if (saved) tcsetattr(0, TCSANOW, &childs);
    GiveTerminal(group);
  }
  kill(-group, SIGCONT);
  return foreground;
}

// A note in the log when the child did not end of itself with status 0,
// above all when it crashed: the player sees no more than the menu coming back.
void NoteEnd(const std::vector<std::string>& argv, int status) {
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    desktop::log::Line("`" + line + "` was ended by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")");
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    desktop::log::Line("`" + line + "` ended with status " + std::to_string(WEXITSTATUS(status)));
  }
}

}  // namespace

kit::CommandOutcome RunChild(const std::vector<std::string>& argv, const std::function<void()>& service) {
  if (argv.empty()) return kit::CommandOutcome::NotStarted;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The child and whatever it starts form a group of their own, so that a
  // signal can reach all of them; the shell may not exec the command.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setpgroup(&attr, 0);
  // The terminal signals this program ignores are the child's to meet.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTTOU);
  sigaddset(&defaults, SIGTTIN);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  // The program's standard error goes to its log; the child's goes where
  // the player's did, like its terminal.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (desktop::log::OriginalStderr() >= 0 && desktop::log::OriginalStderr() != 2)
    posix_spawn_file_actions_adddup2(&files, desktop::log::OriginalStderr(), 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return rc == ENOMEM ? kit::CommandOutcome::NoMemory : kit::CommandOutcome::NotStarted;

  // While it runs the terminal is the child's: its keys, and Ctrl+C, go to it.
  rescue::KeepChildGroup(pid);
  // Whether the program's job has the foreground, and so a terminal to lend.
  bool foreground = InForeground();
  if (foreground) {
    GiveTerminal(pid);
    kill(-pid, SIGCONT);  // in case it touched the terminal before it was its own
  }
  using Clock = std::chrono::steady_clock;
  bool running = true;
  bool passedOn = false, killed = false;
  Clock::time_point deadline{};
  for (;;) {
    int status = 0;
    const pid_t done = running ? waitpid(pid, &status, WNOHANG | WUNTRACED) : 0;
    if (done == pid && WIFSTOPPED(status)) {
      // Sent on into the background (bg), the terminal is the shell's to keep.
      if (foreground && WSTOPSIG(status) == SIGTSTP) foreground = StopWithChild(pid);
      continue;
    }
    if (done == pid || (done < 0 && errno != EINTR)) {
      running = false;
      if (done == pid) NoteEnd(argv, status);
    }
    if (const int sig = signals::Ending(); sig != 0 && !passedOn) {
      // The whole group, even the stopped: each may have its say before the end.
      kill(-pid, sig);
      kill(-pid, SIGCONT);
      passedOn = true;
      deadline = Clock::now() + std::chrono::milliseconds(rescue::kChildGraceMs);
    }
    // Ending, the group has had its time once it is gone or killed.
    if (!running && (!passedOn || killed || rescue::GroupGone(pid))) break;
    if (passedOn && !killed && Clock::now() >= deadline) {
      kill(-pid, SIGKILL);
      killed = true;
    }
    service();
  }
  // What the child left running in its group is hung up on, as a terminal
  // hangs up on its jobs: what was made to outlive that (nohup) lives on in
  // the background.
  if (!passedOn) {
    kill(-pid, SIGHUP);
    kill(-pid, SIGCONT);
  }
  rescue::KeepChildGroup(0);
  if (foreground) GiveTerminal(getpgrp());
  return kit::CommandOutcome::Ran;
}

}  // namespace hosts::process
