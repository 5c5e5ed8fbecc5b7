/*
 * Holds the one Machine and the glue around it. Attach rebuilds the machine from the host's facts.
 * PollHost lets the host feed input, then turns a quit request into a QuitRequested exception.
 * Plot writes single pixels, clipped to the view and the screen. The host-facing getters read the
 * machine directly, and Touch bumps the generation that hosts compare so they present only on
 * change.
 */
#include "host_api/attach.h"

#include <memory>

#include "host_api/display_model.h"
#include "host_api/feed.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"
#include "platform/vga_palette.h"

namespace kit {

Machine machine;

Host& AttachedHost() { return *machine.host; }

void Touch() { ++machine.generation; }

void PollHost(PollKind kind) {
  AttachedHost().Poll(kind);
  if (machine.quitRequested) {
    machine.quitRequested = false;
    // The flag is cleared before the throw, so a later poll, such as one during shutdown, does not
    // throw again.
    throw QuitRequested{};
  }
}

void FeedQuitRequest() { machine.quitRequested = true; }

void WaitRetrace() { AttachedHost().WaitRetrace(); }

void Attach(Host& host) {
  // A whole new machine at power-on: nothing survives from an earlier run.
  // Built in place: a Machine temporary would put the whole screen on the stack.
  std::destroy_at(&machine);
  std::construct_at(&machine);
  machine.host = &host;
  machine.facts = host.Facts();
  // Only the low byte is taken as the BIOS mode; for example, 3 gives a text display and 0x12 a
  // graphics one.
  machine.biosMode = machine.facts.startMode & 0xFF;
  machine.displayGraphics = !IsTextMode(machine.biosMode);
  machine.dac = DefaultVgaPalette();
}

void Detach() { machine.host = nullptr; }

bool Attached() { return machine.host != nullptr; }

void Plot(int x, int y, int colour, PixelMode mode) {
  if (mode == kPixelNone) return;
  if (x < machine.view.x1 || x > machine.view.x2 || y < machine.view.y1 || y > machine.view.y2) return;
  // The view may reach beyond the screen, and screenW/screenH are 0 without a graphics mode, in
  // which case every pixel is refused.
  if (x < 0 || y < 0 || x >= machine.screenW || y >= machine.screenH) return;
  std::uint8_t& p = machine.screen[static_cast<std::size_t>(y) * kScreenWidth + x];
  const auto c = static_cast<std::uint8_t>(colour);
  switch (mode) {
    case kPixelSet: p = c; break;
    case kPixelXor: p ^= c; break;
    case kPixelOr: p |= c; break;
    default: p &= c; break;
  }
}

bool DisplayIsGraphics() { return machine.displayGraphics; }

std::span<const std::uint8_t, kScreenWidth * kScreenHeight> ScreenPixels() {
  return std::span<const std::uint8_t, kScreenWidth * kScreenHeight>(machine.screen);
}

std::span<const std::uint8_t, 768> ColourTable() { return std::span<const std::uint8_t, 768>(machine.dac); }

std::uint64_t DisplayGeneration() { return machine.generation; }

bool PointerShown() { return machine.mouse.shown; }

void PointerPosition(int& x, int& y) {
  x = machine.mouse.x;
  y = machine.mouse.y;
}

std::array<std::string, kTextRows> TextScreenRows() {
  std::array<std::string, kTextRows> rows;
  for (int r = 0; r < kTextRows; ++r) rows[r].assign(machine.text.cells[r].begin(), machine.text.cells[r].end());
  return rows;
}

}  // namespace kit
