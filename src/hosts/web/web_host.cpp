#include "hosts/web/web_host.h"

#include <emscripten/html5.h>

#include <array>

#include "host_api/display_model.h"
#include "host_api/feed.h"
#include "host_api/frame.h"
#include "hosts/common/cp437.h"
#include "hosts/web/browser.h"

namespace hosts::web {

namespace {

// The text screen's row as the page shows it, in UTF-8: the program writes
// ASCII; a code above it shows as code page 437 has it, and a control code,
// which the program never writes, as a blank.
void AppendRow(std::string& out, const std::string& row) {
  for (const char byte : row) {
    const auto code = static_cast<std::uint8_t>(byte);
    const char32_t u = code >= 0x80 ? common::Cp437Char(code) : code >= 0x20 && code < 0x7F ? code : U' ';
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | u >> 6);
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | u >> 12);
      out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
}

// The browser's events, as html5.h delivers them: each goes into the
// host's queue and wakes the program if it waits. What the program takes
// (its keys, and the mouse over the picture) the browser is kept from.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* host) {
  const PageKey key = ForKey(e->key, e->ctrlKey, e->altKey, e->metaKey);
  if (key.kind == PageKey::Kind::FullScreen) {
    if (!e->repeat) browser::ToggleFullScreen();  // held down, one switch a press
  } else if (key.kind == PageKey::Kind::Program) {
    static_cast<WebHost*>(host)->PressedKey(key);
  }
  return key.taken;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* host) {
  static_cast<WebHost*>(host)->MovedTo(static_cast<int>(e->clientX), static_cast<int>(e->clientY));
  return false;
}

// A button's bit as the mouse driver reports it: bit 0 left, 1 right, 2 middle.
int DriverBit(unsigned short button) {
  switch (button) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
  }
}

// Presses count over the screen; a release anywhere, so that a button let
// go beside the window is not held for ever.
EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* host = static_cast<WebHost*>(data);
  const int bit = DriverBit(e->button);
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (bit == 0 || down == ((host->HeldButtons() & bit) != 0)) return false;
  host->MovedTo(static_cast<int>(e->clientX), static_cast<int>(e->clientY));
  host->Buttons(down ? host->HeldButtons() | bit : host->HeldButtons() & ~bit);
  // Over the picture a press selects nothing and moves no focus; over the
  // text screen the text stays selectable.
  return down && host->ShowsPicture();
}

// A touch is the left button pressed where the finger is and let go where
// it lifts; one finger counts, the first.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* host = static_cast<WebHost*>(data);
  static long finger = -1;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) {
      finger = t.identifier;
      host->MovedTo(static_cast<int>(t.clientX), static_cast<int>(t.clientY));
      host->Buttons(host->HeldButtons() | 1);
    } else if (t.identifier == finger) {
      host->MovedTo(static_cast<int>(t.clientX), static_cast<int>(t.clientY));
      if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        host->Buttons(host->HeldButtons() & ~1);
        finger = -1;
      }
    }
  }
  // Over the picture the page neither scrolls nor makes a mouse click of it.
  return host->ShowsPicture();
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* host) {
  static_cast<WebHost*>(host)->Resized();
  return false;
}

}  // namespace

WebHost::WebHost() : rgba_(kit::kScreenWidth * kit::kScreenHeight * 4) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, true, &OnKeyDown);
  emscripten_set_mousemove_callback(window, this, true, &OnMouseMove);
  emscripten_set_mousedown_callback("#screen", this, true, &OnMouseButton);
  emscripten_set_mouseup_callback(window, this, true, &OnMouseButton);
  emscripten_set_touchstart_callback("#screen", this, true, &OnTouch);
  emscripten_set_touchmove_callback("#screen", this, true, &OnTouch);
  emscripten_set_touchend_callback("#screen", this, true, &OnTouch);
  emscripten_set_touchcancel_callback("#screen", this, true, &OnTouch);
  emscripten_set_resize_callback(window, this, false, &OnResize);
  Resized();
}

WebHost::~WebHost() { emscripten_html5_remove_all_event_listeners(); }

void WebHost::Queue(const Input& input) {
  // Between runs nothing is read; and of moves in a row the program, which
  // reads the mouse once a pass, would see only the last anyway.
  if (!running_) return;
  if (input.kind == Input::kMotion && !queue_.empty() && queue_.back().kind == Input::kMotion) queue_.pop_back();
  queue_.push_back(input);
  pacer_.Stirred(browser::Now());
  browser::Wake();
}

void WebHost::PressedKey(const PageKey& key) { Queue({Input::kKey, 0, 0, 0, key.key}); }

void WebHost::MovedTo(int clientX, int clientY) {
  // The area starts at the page's top-left corner; its pixels are the device's.
  const common::Pixel p = common::PicturePixel(picture_, static_cast<int>(clientX * ratio_),
                                               static_cast<int>(clientY * ratio_));
  Queue({Input::kMotion, p.x, p.y});
}

void WebHost::Buttons(int bits) {
  buttons_ = bits;
  Queue({Input::kButtons, 0, 0, bits});
}

void WebHost::Resized() {
  int w = 0, h = 0;
  browser::AreaSize(w, h, ratio_);
  picture_ = common::PictureIn(w, h);
  browser::PlaceScreen(picture_, ratio_);
}

void WebHost::StartRun() {
  // From power-on, with nothing left from the last run; the start counts as
  // input, so that the start-up's burst of polls is no wait.
  pacer_ = common::PollPacer();
  gate_ = common::ButtonGate();
  pacer_.Stirred(browser::Now());
  running_ = true;
  queue_.clear();
  buttons_ = 0;
  // The PC starts in its text mode.
  graphics_ = false;
  browser::ShowGraphics(false);
  frameStale_ = textStale_ = true;
}

kit::MachineFacts WebHost::Facts() noexcept {
  kit::MachineFacts f;
  f.chip = 16;  // VESA compatible: the canvas shows 640x480x256
  f.videoMemoryKb = 1024;
  f.mouse = {true, 3, 8, 20, 4, 0};  // a PS/2 mouse, as the browser's pointer
  f.startMode = 3;
  // The page is the PC's screen and keyboard: a fatal error waits for a key.
  f.stdinRedirected = false;
  f.stdoutRedirected = false;
  return f;
}

bool WebHost::TakeInput(bool mousePoll) {
  bool fed = false;
  const double now = browser::Now();
  while (!queue_.empty()) {
    const Input& in = queue_.front();
    if (in.kind == Input::kButtons) {
      if (gate_.MustWait(now)) break;
      kit::FeedMouseButtons(in.buttons);
      gate_.Fed(now);
    } else if (in.kind == Input::kMotion) {
      kit::FeedMouseMotion(in.x, in.y);
    } else {
      kit::FeedKey(in.key.ascii, in.key.scan);
    }
    queue_.pop_front();
    fed = true;
  }
  if (mousePoll) gate_.MousePolled();
  return fed;
}

void WebHost::Present() {
  if (graphics_) {
    const std::uint64_t generation = kit::DisplayGeneration();
    if (!frameStale_ && generation == shownGeneration_) return;
    kit::ConvertFrame(kit::ScreenPixels(), kit::kScreenWidth, kit::kScreenHeight, kit::ColourTable(),
                      reinterpret_cast<std::uint32_t*>(rgba_.data()), kit::kScreenWidth, kit::PixelOrder::RgbaBytes);
    browser::ShowFrame(rgba_.data());
    shownGeneration_ = generation;
    frameStale_ = false;
  } else if (textStale_) {
    std::string lines;
    for (const std::string& row : kit::TextScreenRows()) {
      AppendRow(lines, row);
      lines += '\n';
    }
    lines.pop_back();
    browser::ShowText(lines);
    textStale_ = false;
  }
}

void WebHost::Pause(double seconds) {
  Present();
  if (queue_.empty()) browser::Wait(seconds);
}

void WebHost::Poll(kit::PollKind kind) {
  // The screen is shown before every pause, so it never lags at one.
  common::HostSide side;
  side.inputHeld = !queue_.empty();
  const common::Pause pause = pacer_.BeforePoll(kind, browser::Now(), side);
  if (pause.kind != common::Pause::None) Pause(pause.seconds);
  const bool fed = TakeInput(kind == kit::PollKind::Mouse);
  pacer_.AfterPoll(browser::Now(), fed, kit::DisplayGeneration());
}

void WebHost::WaitRetrace() {
  pacer_.Retrace();
  Present();
  browser::WaitRetrace();
  TakeInput(false);
}

std::int32_t WebHost::TimeOfDayHundredths() noexcept { return browser::TimeOfDayHundredths(); }

void WebHost::DisplayModeChanged(bool graphics) {
  if (graphics && !graphics_ && textStale_) {
    // What was written on the text screen is shown for at least a frame
    // before the picture takes its place, as a monitor would show it.
    Present();
    browser::WaitRetrace();
  }
  graphics_ = graphics;
  frameStale_ = textStale_ = true;
  browser::ShowGraphics(graphics);
}

void WebHost::Text(const kit::TextEvent&) noexcept {
  // Text is shown on the text screen, where the page shows the PC's text
  // mode: a picture still shown would hide it.
  textStale_ = true;
  if (graphics_) {
    graphics_ = false;
    browser::ShowGraphics(false);
  }
}

void WebHost::Tone(int hz, int ticks) noexcept {
  if (hz > 0 && ticks > 0) browser::Tone(hz, ticks / kit::kTimerTicksPerSecond);
}

kit::OpenedFile WebHost::OpenForInput(const std::string& name) noexcept {
  if (!files_) {
    // The page may still be loading them: the screen so far is shown meanwhile.
    Present();
    files_.emplace();
    for (auto& f : browser::DataFiles()) files_->Put(f.name, std::move(f.bytes));
  }
  return files_->Open(name);
}

kit::CommandOutcome WebHost::RunCommand(std::string_view) {
  // No flight engine runs in a page: the player is told so, and the
  // interpreter has run, as when the engine could not be found.
  browser::SayNoFlight();
  return kit::CommandOutcome::Ran;
}

void WebHost::AwaitRunAgain() {
  running_ = false;
  Present();
  browser::Ended();
  browser::WaitForRunAgain();
}

}  // namespace hosts::web
