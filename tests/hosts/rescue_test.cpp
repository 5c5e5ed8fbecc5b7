// The ways out that bypass the host's own cleanup: each in a child process
// whose terminal is a pseudo-terminal put in the program's mode; the
// settings found come back, one line says why, the status says how.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "hosts/process/rescue.h"
#include "hosts/process/signals.h"

namespace {

using hosts::process::rescue::RunGuarded;

struct Outcome {
  int status = -1;     // exit status, or 128 + the signal
  std::string err;     // what it wrote on standard error
  tcflag_t lflag = 0;  // the terminal's local modes afterwards
};

// Runs `act` in a child with the terminal raw, as the program has it.
Outcome RunOnTerminal(const std::function<void()>& act, tcflag_t& found) {
  int master = -1, slave = -1;
  EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios t{};
  tcgetattr(slave, &t);
  found = t.c_lflag;
  int err[2];
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(err[1], 2);
    termios raw = t;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(0, TCSANOW, &raw);
    hosts::process::rescue::KeepTerminal(t, "\x1b[?25h");
    hosts::process::signals::Install();
    act();
    _exit(0);
  }
  close(err[1]);
  Outcome o;
  int raw = 0;
  waitpid(pid, &raw, 0);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  char buf[4096];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) o.err.append(buf, static_cast<std::size_t>(n));
  termios after{};
  tcgetattr(slave, &after);
  o.lflag = after.c_lflag;
  close(err[0]);
  close(master);
  close(slave);
  return o;
}

// Keeps the compiler from seeing that the function throws.
void (*volatile gThrow)() = [] { throw std::runtime_error("deep inside"); };

TEST(WaysOut, TerminalRestoredAndTheStatusSaysHow) {
  const struct {
    const char* name;
    std::function<void()> act;
    int status;  // 0: any non-zero status
    const char* line;
  } cases[] = {
      {"an exception nothing caught", [] { _exit(RunGuarded([]() -> int { throw std::runtime_error("boom"); })); }, 4,
       "korvel: internal error: boom\n"},
      {"an exception where no catch reaches",
       [] {
         _exit(RunGuarded([] {
           []() noexcept { gThrow(); }();
           return 0;
         }));
       },
       4, "korvel: internal error: deep inside\n"},
      {"the display lost", [] { hosts::process::rescue::DisplayLost(); }, 3, "korvel: the display was lost\n"},
      // A crash takes its course (a core dump, or a sanitizer's report).
      {"a crash", [] { kill(getpid(), SIGSEGV); }, 0, nullptr},
      {"an abort", [] { abort(); }, 128 + SIGABRT, nullptr},
  };
  for (const auto& c : cases) {
    tcflag_t found = 0;
    const Outcome o = RunOnTerminal(c.act, found);
    if (c.status != 0) {
      EXPECT_EQ(o.status, c.status) << c.name << ": " << o.err;
    } else {
      EXPECT_NE(o.status, 0) << c.name;
    }
    if (c.line != nullptr) {
      EXPECT_EQ(o.err, c.line) << c.name;
    }
    EXPECT_EQ(o.lflag, found) << c.name << ": the terminal was left in the program's mode";
  }
}

// The signals that end the program end it with the status a shell gives a
// process they end, so that scripts around it can tell Ctrl+C from a quit.
TEST(Signals, EndTheProgramWithTheShellsStatus) {
  const auto statusAfter = [](int sig) {
    const pid_t pid = fork();
    if (pid == 0) {
      hosts::process::signals::Install();
      if (sig != 0) raise(sig);
      _exit(hosts::process::signals::EndingStatus());
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  };
  EXPECT_EQ(statusAfter(0), 0);
  EXPECT_EQ(statusAfter(SIGHUP), 129);
  EXPECT_EQ(statusAfter(SIGINT), 130);
  EXPECT_EQ(statusAfter(SIGQUIT), 131);
  EXPECT_EQ(statusAfter(SIGTERM), 143);
}

}  // namespace
