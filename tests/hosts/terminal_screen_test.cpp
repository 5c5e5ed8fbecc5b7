// The text screen on a terminal: drawn where the PC had it when terminfo
// says the terminal can place it and it fits, plain lines otherwise.
#include <gtest/gtest.h>

#include "host_api/attach.h"
#include "host_api/null_host.h"
#include "hosts/terminal/screen_renderer.h"
#include "platform/console.h"

namespace {

using hosts::terminal::Rendering;

TEST(TerminalScreen, DrawnOnlyWhereItCanBePlacedAndFits) {
  const struct {
    const char* term;
    int cols, rows;
    Rendering want;
  } cases[] = {
      {"xterm", 80, 25, Rendering::Screen},
      {"xterm", 132, 43, Rendering::Screen},
      {"xterm", 79, 25, Rendering::Plain},
      {"xterm", 80, 24, Rendering::Plain},
      {"xterm", 60, 20, Rendering::Plain},
      {"linux", 80, 25, Rendering::Screen},
      {"vt100", 80, 25, Rendering::Screen},
      {"tmux", 200, 50, Rendering::Screen},
      {"dumb", 80, 25, Rendering::Plain},
      {"dumb", 132, 43, Rendering::Plain},
      {"no-such-terminal", 80, 25, Rendering::Plain},
      {"", 80, 25, Rendering::Plain},
      {nullptr, 80, 25, Rendering::Plain},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hosts::terminal::ChooseRendering(hosts::terminal::LoadTermCaps(c.term), c.cols, c.rows), c.want)
        << (c.term ? c.term : "TERM unset") << " at " << c.cols << "x" << c.rows;
}

// The renderer hears of every change, as the real host's terminal does.
struct Recorder : kit::NullHost {
  hosts::terminal::ScreenRenderer renderer;
  std::string out;
  void Text(const kit::TextEvent& e) noexcept override { renderer.Apply(e, out); }
};

// Each terminal's own sequences, without the delays old terminals asked for
// (vt100's "$<5>" would show as text); a redraw writes only what shows and
// leaves the cursor where the program has it.
TEST(TerminalScreen, WrittenAndRedrawnWithTheTerminalsOwnSequences) {
  const struct {
    const char* term;
    const char* printed;
    const char* redrawn;
  } cases[] = {
      {"xterm", "\x1b[H\x1b[2J\x1b[2;3Hhello\x1b[3;1H\x1b[4;1H", "\x1b[H\x1b[2J\x1b[2;1H  hello\x1b[4;1H"},
      {"vt100", "\x1b[H\x1b[J\x1b[2;3Hhello\x1b[3;1H\x1b[4;1H", "\x1b[H\x1b[J\x1b[2;1H  hello\x1b[4;1H"},
  };
  for (const auto& c : cases) {
    Recorder host;
    host.renderer = hosts::terminal::ScreenRenderer(hosts::terminal::LoadTermCaps(c.term));
    kit::Attach(host);
    kit::ClearTextScreen();
    kit::PrintAt(2, 3, "hello");
    kit::PrintLine("");
    EXPECT_EQ(host.out, c.printed) << c.term;
    std::string redrawn;
    host.renderer.Redraw(redrawn);
    EXPECT_EQ(redrawn, c.redrawn) << c.term;
    kit::Detach();
  }
}

}  // namespace
