#include "hosts/process/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "hosts/process/rescue.h"

namespace hosts::process::signals {

namespace {

volatile std::sig_atomic_t gEnding = 0, gStop = 0, gContinue = 0, gResize = 0, gAny = 0;
int gPipe[2] = {-1, -1};
bool gInstalled = false;

constexpr int kEnding[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every signal whose handling Install changes, and what it was before.
constexpr int kAll[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH, SIGTTOU,
                        SIGTTIN, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGPIPE};
struct sigaction gFound[NSIG];

void Wake() {
  const int saved = errno;
  gAny = 1;
  // A full pipe is awake already.
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], "!", 1);
  errno = saved;
}

void OnEnding(int sig) {
  if (gEnding == 0) gEnding = sig;
  Wake();
}

void OnJobControl(int sig) {
  if (sig == SIGTSTP) gStop = 1;
  if (sig == SIGCONT) gContinue = 1;
  if (sig == SIGWINCH) gResize = 1;
  Wake();
}

// The terminal goes back to the player before the crash takes its course
// with the handler found before (the default's core dump, or a sanitizer's
// report).
void OnCrash(int sig, siginfo_t* info, void*) {
  rescue::RestoreTerminal();
  sigaction(sig, &gFound[sig], nullptr);
  // A fault happens again when the instruction is retried on return; a
  // signal that was sent has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void Set(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // Output interrupted by a resize must not be cut short.
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

bool Take(volatile std::sig_atomic_t& note) {
  if (note == 0) return false;
  note = 0;
  return true;
}

}  // namespace

void Install() {
  if (gInstalled) return;
  gInstalled = true;
  if (gPipe[0] < 0 && pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
  for (int sig : kAll) sigaction(sig, nullptr, &gFound[sig]);
  for (int sig : kEnding) Set(sig, &OnEnding);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) Set(sig, &OnJobControl);
  // Writing to the terminal, or changing it, from the background must not
  // stop the program: it checks whether the terminal is its own instead.
  Set(SIGTTOU, SIG_IGN);
  Set(SIGTTIN, SIG_IGN);
  struct sigaction crash {};
  crash.sa_sigaction = &OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO;
  for (int sig : kCrash) sigaction(sig, &crash, nullptr);
  // Output into a pipe whose reader has gone ends the program as it ends
  // any other in a pipeline, but not with the terminal raw.
  if (gFound[SIGPIPE].sa_handler == SIG_DFL) sigaction(SIGPIPE, &crash, nullptr);
}

void Uninstall() {
  if (!gInstalled) return;
  gInstalled = false;
  for (int sig : kAll) sigaction(sig, &gFound[sig], nullptr);
}

int WakeFd() { return gPipe[0]; }

bool Drain() {
  if (!Take(gAny)) return false;
  char buf[64];
  while (::read(gPipe[0], buf, sizeof buf) > 0) {
  }
  return true;
}

int Ending() { return gEnding; }

int EndingStatus() { return gEnding != 0 ? 128 + gEnding : 0; }

bool TakeStop() { return Take(gStop); }
bool TakeContinue() { return Take(gContinue); }
bool TakeResize() { return Take(gResize); }

void StopNow() {
  struct sigaction dfl {
  }, mine{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, &old);
  raise(SIGTSTP);  // the process stops here until continued
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
}

}  // namespace hosts::process::signals
