/*
 * Puts standard input into key-at-a-time mode when it is a terminal, feeds typed keys to the kit,
 * and writes text-screen changes as control sequences to a terminal or as finished lines to a pipe
 * or file. found_ holds the mode as it was found. Lend and Restore put it back; the constructor
 * and TakeBack switch to keys mode again, each only while modeChanged_ is set.
 */
#include "hosts/sdl/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host_input.h"

namespace korvel {

Terminal::Terminal() : inTty_(isatty(0) == 1), outTty_(isatty(1) == 1) {
  if (inTty_ && tcgetattr(0, &found_) == 0) {
    modeChanged_ = true;
    KeysMode();
  }
}

// Keys count as they are typed, without Enter and without being echoed over
// the screen; Ctrl+C still interrupts.
void Terminal::KeysMode() {
  termios t = found_;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(0, TCSANOW, &t);
}

void Terminal::Write(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void Terminal::Text(const kit::TextEvent& event) {
  if (outTty_) {
    std::string out;
    renderer_.Apply(event, out);
    Write(out);
    return;
  }
  Write(transcript_.CompleteLines(event));
}

bool Terminal::ReadKeys() {
  if (!inTty_) return false;
  bool any = false;
  for (;;) {
    pollfd p{0, POLLIN, 0};
    // A zero timeout drains only the bytes already waiting and never blocks.
    if (poll(&p, 1, 0) != 1 || (p.revents & POLLIN) == 0) break;
    char buf[64];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) break;
    for (const PcKey& k : keys_.Decode(std::string_view(buf, static_cast<std::size_t>(n)))) {
      kit::FeedKey(k.ascii, k.scan);
      any = true;
    }
  }
  return any;
}

void Terminal::Lend() {
  std::fflush(stdout);
  if (modeChanged_) tcsetattr(0, TCSANOW, &found_);
}

void Terminal::TakeBack() {
  if (modeChanged_) KeysMode();
}

void Terminal::Restore() {
  // The destructor calls this again, so the guard keeps the rest of the transcript from being
  // written twice.
  if (restored_) return;
  restored_ = true;
  Write(transcript_.Rest());
  // Whatever a child program left behind: the cursor shown, no attributes.
  if (outTty_) Write("\x1b[0m\x1b[?25h");
  if (modeChanged_) {
    tcsetattr(0, TCSANOW, &found_);
    modeChanged_ = false;
  }
}

}  // namespace korvel
