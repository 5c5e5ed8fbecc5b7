#include "hosts/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host_api/feed.h"
#include "hosts/process/rescue.h"
#include "hosts/process/signals.h"

namespace hosts::terminal {

Terminal::Terminal() : inTty_(isatty(0) == 1), outTty_(isatty(1) == 1) {
  // Started in the background, the program leaves the terminal alone:
  // changing it, or reading from it, would stop the program.
  owned_ = (inTty_ || outTty_) && Foreground();
  if (outTty_ && owned_) {
    screen_ = ScreenRenderer(LoadTermCaps(std::getenv("TERM")));
    rendering_ = Fitting();
  }
  if (inTty_ && owned_ && tcgetattr(0, &found_) == 0) KeysMode();
}

// In the background when the terminal's foreground is another process group;
// a terminal that is not the controlling one has none.
bool Terminal::Foreground() const {
  const pid_t group = tcgetpgrp(inTty_ ? 0 : 1);
  return group < 0 || group == getpgrp();
}

// Keys count as they are typed, without Enter and without being echoed over
// the screen; Ctrl+C, Ctrl+\ and Ctrl+Z still send their signals.
void Terminal::KeysMode() {
  termios t = found_;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  process::rescue::KeepTerminal(found_, screen_.Reset());
  tcsetattr(0, TCSANOW, &t);
  keysMode_ = true;
}

void Terminal::PlayersMode() {
  tcsetattr(0, TCSANOW, &found_);
  keysMode_ = false;
}

void Terminal::Write(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void Terminal::Text(const kit::TextEvent& event) {
  if (rendering_ == Rendering::Screen) {
    std::string out;
    screen_.Apply(event, out);
    Write(out);
    return;
  }
  screen_.TrackCursor(event);
  Write(transcript_.CompleteLines(event));
}

// The rendering for the terminal's size; a terminal that tells none is
// taken at its type's.
Rendering Terminal::Fitting() const {
  winsize size{};
  const bool told = ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  const TermCaps& caps = screen_.Caps();
  return ChooseRendering(caps, told ? size.ws_col : caps.cols, told ? size.ws_row : caps.rows);
}

void Terminal::Fit() {
  if (Fitting() == Rendering::Screen) {
    rendering_ = Rendering::Screen;
    transcript_.Restart(screen_.Row());
    Redraw();
    return;
  }
  if (rendering_ == Rendering::Plain) return;
  // From a screen that no longer fits: plain lines from then on.
  std::string out;
  const int next = screen_.PlainLines(out);
  rendering_ = Rendering::Plain;
  transcript_.Restart(next);
  Write(out);
}

void Terminal::Redraw() {
  std::string out;
  screen_.Redraw(out);
  Write(out);
}

bool Terminal::ReadKeys(double now) {
  if (!Reading()) return false;
  bool any = false;
  auto feed = [&](const std::vector<kit::PcKey>& keys) {
    for (const kit::PcKey& k : keys) {
      kit::FeedKey(k.ascii, k.scan);
      any = true;
    }
  };
  for (;;) {
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 0) != 1 || (p.revents & POLLIN) == 0) break;
    char buf[64];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) break;
    feed(keys_.Decode(std::string_view(buf, static_cast<std::size_t>(n)), now));
  }
  feed(keys_.Decode({}, now));
  return any;
}

void Terminal::Lend() {
  std::fflush(stdout);
  if (!keysMode_) return;
  PlayersMode();
  lent_ = true;
}

void Terminal::TakeBack() {
  if (!lent_) return;
  lent_ = false;
  if (Foreground()) KeysMode();
}

void Terminal::Stop() {
  std::fflush(stdout);
  if (keysMode_ && !background_) {
    Write(screen_.Reset());
    PlayersMode();
    process::rescue::ForgetTerminal();
    suspended_ = true;
  }
  process::signals::StopNow();
  process::signals::TakeContinue();
  Continued();
}

void Terminal::Continued() {
  if (!owned_ || restored_ || lent_) return;
  background_ = !Foreground();
  if (background_) {
    // Sent on into the background: the terminal is the shell's now, and
    // what the program writes meanwhile are plain lines.
    if (rendering_ == Rendering::Screen) {
      rendering_ = Rendering::Plain;
      transcript_.Restart(screen_.Row());
    }
    return;
  }
  if (inTty_) {
    // Settings the player changed while the program was stopped are theirs.
    if (suspended_) tcgetattr(0, &found_);
    suspended_ = false;
    KeysMode();
  }
  if (outTty_) Fit();
}

void Terminal::Resized() {
  if (!OutputIsTerminal() || background_) return;
  Fit();
}

void Terminal::Restore() {
  if (restored_) return;
  restored_ = true;
  Write(transcript_.Rest());
  // Whatever a child program left behind: the cursor shown, no attributes.
  if (OutputIsTerminal() && !background_) Write(screen_.Reset());
  if (keysMode_ || lent_) PlayersMode();
  lent_ = false;
  process::rescue::ForgetTerminal();
}

}  // namespace hosts::terminal
