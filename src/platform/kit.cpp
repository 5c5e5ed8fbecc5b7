#include "platform/kit.h"

#include <memory>

#include "platform/host_input.h"
#include "platform/runtime_error.h"
#include "platform/state.h"
#include "platform/vga_palette.h"

namespace kit {

State g;

Host& H() { return *g.host; }

void Touch() { ++g.generation; }

void PollHost(PollKind kind) {
  H().Poll(kind);
  if (g.quitRequested) {
    g.quitRequested = false;
    throw QuitRequested{};
  }
}

void FeedQuitRequest() { g.quitRequested = true; }

void WaitRetrace() { H().WaitRetrace(); }

void Attach(Host& host) {
  // A whole new machine at power-on: nothing survives from an earlier run.
  // Built in place: a State temporary would put the whole screen on the stack.
  std::destroy_at(&g);
  std::construct_at(&g);
  g.host = &host;
  g.facts = host.Facts();
  g.biosMode = g.facts.startMode & 0xFF;
  g.displayGraphics = !IsTextMode(g.biosMode);
  g.dac = DefaultVgaPalette();
}

void Detach() { g.host = nullptr; }

bool Attached() { return g.host != nullptr; }

void Plot(int x, int y, int colour, int mode) {
  if (mode == 0 || x < g.view.x1 || x > g.view.x2 || y < g.view.y1 || y > g.view.y2) return;
  if (x < 0 || y < 0 || x >= g.screenW || y >= g.screenH) return;
  std::uint8_t& p = g.screen[static_cast<std::size_t>(y) * kScreenWidth + x];
  const auto c = static_cast<std::uint8_t>(colour);
  switch (mode) {
    case 1: p = c; break;
    case 2: p ^= c; break;
    case 3: p |= c; break;
    default: p &= c; break;
  }
}

bool DisplayIsGraphics() { return g.displayGraphics; }

std::span<const std::uint8_t, kScreenWidth * kScreenHeight> ScreenPixels() {
  return std::span<const std::uint8_t, kScreenWidth * kScreenHeight>(g.screen);
}

std::span<const std::uint8_t, 768> ColourTable() { return std::span<const std::uint8_t, 768>(g.dac); }

std::uint64_t DisplayGeneration() { return g.generation; }

bool PointerShown() { return g.mouse.shown; }

void PointerPosition(int& x, int& y) {
  x = g.mouse.x;
  y = g.mouse.y;
}

std::array<std::string, kTextRows> TextScreenRows() {
  std::array<std::string, kTextRows> rows;
  for (int r = 0; r < kTextRows; ++r) rows[r].assign(g.text.cells[r].begin(), g.text.cells[r].end());
  return rows;
}

}  // namespace kit
