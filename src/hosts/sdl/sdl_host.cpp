#include "hosts/sdl/sdl_host.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

#include "host_api/display_model.h"
#include "host_api/feed.h"
#include "host_api/host.h"
#include "hosts/common/cp437.h"
#include "hosts/desktop/log.h"
#include "hosts/desktop/screenshot.h"
#include "hosts/posix/files.h"
#include "hosts/process/process.h"
#include "hosts/process/rescue.h"
#include "hosts/process/signals.h"
#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/input.h"

namespace hosts::sdl {

namespace log = desktop::log;
namespace rescue = process::rescue;
namespace signals = process::signals;
using common::Cp437Text;
using common::Pixel;
using desktop::LoadSettings;
using desktop::Overlay;
using desktop::SavedShot;
using desktop::SaveSettings;
using desktop::ScreenshotDir;
using desktop::SettingsPath;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// DetectProcessor's answer for the processor this runs on: from CPUID's
// family on x86; 486 where the processor cannot be identified.
int Processor() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) != 0) {
    int family = static_cast<int>((a >> 8) & 0xF);
    if (family == 0xF) family += static_cast<int>((a >> 20) & 0xFF);
    return family == 5 ? 586 : family * 100 + 86;
  }
#endif
  return 486;
}

// The video drivers that show on a real display, as a list for SDL to try.
std::string DisplayDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

bool IsButton(const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP; }

// SDL's own messages go into the log with the others.
void LogSdl(void*, int, SDL_LogPriority, const char* message) { log::Line(std::string("SDL: ") + message); }

}  // namespace

SdlHost::SdlHost(const desktop::WindowSettings& options)
    : settings_(LoadSettings(SettingsPath())), wanted_(Overlay(settings_, options)) {
  // The signals that end the program do so through main, so that the
  // window closes and the terminal is restored; SDL is not to turn SIGINT
  // and SIGTERM into a close request, which the text mode would never see.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_LogSetOutputFunction(&LogSdl, nullptr);
  signals::Install();
}

SdlHost::~SdlHost() {
  Finish();
  signals::Uninstall();
}

double SdlHost::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

kit::MachineFacts SdlHost::Facts() noexcept {
  if (!videoTried_) {
    videoTried_ = true;
    // Without a display SDL would settle for a driver that draws nowhere.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers().c_str());
    WatchDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      noDisplay_ = SDL_GetError();
    } else {
      SDL_DisplayMode desktop{};
      if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) noDisplay_ = SDL_GetError();
      else if (desktop.w < kit::kScreenWidth || desktop.h < kit::kScreenHeight)
        noDisplay_ = "the display is smaller than 640x480";
      videoUp_ = true;
      NoteVideoDriver();
    }
  }
  kit::MachineFacts f;
  f.processor = Processor();
  const bool display = videoUp_ && noDisplay_.empty();
  f.chip = display ? 16 : 0;  // VESA compatible: the window can show 640x480x256
  f.videoMemoryKb = display ? 1024 : 0;
  f.mouse = {true, 3, 8, 20, 4, 0};  // a PS/2 mouse, as the window's pointer
  f.startMode = 3;
  f.stdinRedirected = !terminal_.InputIsTerminal();
  f.stdoutRedirected = !terminal_.OutputIsTerminal();
  return f;
}

void SdlHost::ActOnSignals() {
  if (const int status = signals::EndingStatus()) throw kit::ProgramEnd{status};
  if (!signals::Drain()) return;
  if (const int status = signals::EndingStatus()) throw kit::ProgramEnd{status};
  if (signals::TakeStop()) terminal_.Stop();
  if (signals::TakeContinue()) terminal_.Continued();
  if (signals::TakeResize()) terminal_.Resized();
}

bool SdlHost::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (WaylandLost(display_.Window())) rescue::DisplayLost();
      kit::FeedQuitRequest();
      return true;
    case SDL_WINDOWEVENT: {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        kit::FeedQuitRequest();
        return true;
      }
      const auto pointer = display_.OnWindowEvent(e.window);
      KeepChanges();
      if (!pointer) return false;
      kit::FeedMouseMotion(pointer->x, pointer->y);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // Beyond the picture, over the black bars, the position lies beyond
      // the screen: the mouse driver keeps it in its range.
      const Pixel p = display_.PicturePoint(e.motion.x, e.motion.y);
      kit::FeedMouseMotion(p.x, p.y);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = DriverButtonBit(e.button.button);
      if (bit == 0) return false;
      buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
      kit::FeedMouseButtons(buttons_);
      buttonGate_.Fed(Seconds());
      return true;
    }
    case SDL_KEYDOWN:
      if (WindowKey(e.key)) return false;
      if (const auto key = PcKeyFor(e.key.keysym.sym)) {
        kit::FeedKey(key->ascii, key->scan);
        return true;
      }
      return false;
    case SDL_TEXTINPUT: {
      const auto codes = Cp437Text(e.text.text);
      for (const std::uint8_t c : codes) kit::FeedKey(c, 0);
      return !codes.empty();
    }
    default: return false;
  }
}

bool SdlHost::WindowKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0) {
    // Held down, the key repeats: one switch a press.
    if (key.repeat == 0) {
      display_.ToggleFullScreen();
      KeepChanges();
    }
    return true;
  }
  if (sym == SDLK_F5 && (key.keysym.mod & KMOD_CTRL) != 0) {
    if (key.repeat == 0) SaveScreenshot();
    return true;
  }
  return false;
}

void SdlHost::SaveScreenshot() {
  const std::filesystem::path dir = ScreenshotDir();
  const SavedShot shot = desktop::SaveScreenshot(dir, std::time(nullptr), kit::ScreenPixels(), kit::ColourTable());
  if (shot.ok) {
    display_.Note("saved " + shot.name);
    log::Line("screenshot saved as " + (dir / shot.name).string());
  } else {
    display_.Note("the screenshot could not be saved");
    log::Line("cannot save a screenshot in " + dir.string() + ": " + shot.why);
  }
}

void SdlHost::KeepChanges() {
  const auto changes = display_.TakeChanges();
  if (!changes) return;
  wanted_ = Overlay(wanted_, *changes);
  settings_ = Overlay(settings_, *changes);
  SaveSettings(SettingsPath(), settings_);
}

bool SdlHost::TakeInput(bool mousePoll, bool terminalKeys) {
  display_.Tick();
  bool fed = false;
  SDL_Event e;
  for (;;) {
    if (!held_.empty()) {
      e = held_.front();
      held_.pop_front();
    } else if (!videoUp_ || SDL_PollEvent(&e) != 1) {
      break;
    }
    // The display's raw events are heard as SDL takes them in (Display's
    // placement watch); here they are only in the way.
    if (e.type == SDL_SYSWMEVENT) continue;
    pacer_.Stirred(Seconds());
    if (IsButton(e) && buttonGate_.MustWait(Seconds())) {
      held_.push_front(e);
      break;
    }
    fed = Handle(e) || fed;
  }
  if (const auto pointer = display_.OnPlacementChange()) {
    kit::FeedMouseMotion(pointer->x, pointer->y);
    fed = true;
  }
  if (mousePoll) buttonGate_.MousePolled();  // the program reads the buttons right after this poll
  if (terminalKeys && terminal_.ReadKeys(Seconds())) {
    pacer_.Stirred(Seconds());
    return true;
  }
  return fed;
}

void SdlHost::Rest(double seconds) {
  // A held Esc becomes a key on time.
  if (const auto due = terminal_.KeyDue()) seconds = std::min(seconds, *due - Seconds());
  if (seconds <= 0) return;
  const int ms = static_cast<int>(seconds * 1000);
  if (ms == 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  } else if (display_.IsOpen()) {
    // Returns as soon as an event arrives; the event is handled at once.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms) == 1) held_.push_back(e);
  } else {
    // Typed keys and signals end the wait (poll passes over a -1).
    pollfd p[] = {{terminal_.KeyFd(), POLLIN, 0}, {signals::WakeFd(), POLLIN, 0}};
    poll(p, 2, ms);
  }
}

common::HostSide SdlHost::Side() const {
  common::HostSide side;
  side.pictureStale = display_.Stale();
  side.presentDue = lastPresent_ + kFrameSeconds;
  side.inputHeld = !held_.empty();
  side.due = terminal_.KeyDue();
  if (const auto tick = display_.SecondsUntilTick())
    side.due = std::min(side.due.value_or(Seconds() + *tick), Seconds() + *tick);
  return side;
}

void SdlHost::WaitForInput(double seconds) {
  // Rounded up: a wait that ended a little short of its time would only
  // be followed by another.
  const int ms = std::max(0, static_cast<int>(std::ceil(seconds * 1000)));
  if (display_.IsOpen()) displayEvents_.FindConnection(display_.Window());
  const int displayFd = videoUp_ ? displayEvents_.Fd() : -1;
  if (display_.IsOpen() && displayFd < 0) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::min(ms, static_cast<int>(kUnwatchedWaitSeconds * 1000))) == 1) held_.push_back(e);
    return;
  }
  if (displayFd >= 0) {
    // What SDL has read already, or Xlib has queued, is to be handled first.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || !displayEvents_.ReadyToWait()) return;
  }
  // A descriptor of -1 is passed over. The display's going away wakes the
  // wait too: reading it next ends the program.
  pollfd p[] = {{displayFd, POLLIN, 0}, {terminal_.KeyFd(), POLLIN, 0}, {signals::WakeFd(), POLLIN, 0}};
  if (poll(p, 3, ms) > 0) pacer_.Stirred(Seconds());
}

void SdlHost::PresentNow() {
  display_.Present();
  lastPresent_ = Seconds();
}

void SdlHost::PresentIfStale() {
  if (display_.Stale()) PresentNow();
}

void SdlHost::PresentIfDue() {
  if (display_.Stale() && Seconds() >= lastPresent_ + kFrameSeconds) PresentNow();
}

void SdlHost::Poll(kit::PollKind kind) {
  ActOnSignals();
  const common::Pause pause = pacer_.BeforePoll(kind, Seconds(), Side());
  if (pause.kind == common::Pause::UntilInput) WaitForInput(pause.seconds);
  if (pause.kind == common::Pause::Rest) Rest(pause.seconds);
  const bool fed = TakeInput(kind == kit::PollKind::Mouse);
  pacer_.AfterPoll(Seconds(), fed, kit::DisplayGeneration());
  PresentIfDue();
}

void SdlHost::WaitRetrace() {
  ActOnSignals();
  pacer_.Retrace();
  if (display_.IsOpen() && display_.PacedByVsync()) {
    PresentNow();  // returns at the retrace
  } else {
    // The next tick of a 60 Hz clock stands in for the retrace.
    const double tick = (std::floor(Seconds() * 60) + 1) / 60;
    for (double left = tick - Seconds(); left > 0; left = tick - Seconds()) {
      Rest(left);
      TakeInput(false);
    }
    PresentIfStale();
  }
  TakeInput(false);
}

std::int32_t SdlHost::TimeOfDayHundredths() noexcept {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 100 +
         static_cast<std::int32_t>(now.tv_nsec / 10000000);
}

void SdlHost::DisplayModeChanged(bool graphics) {
  if (!graphics) {
    display_.Close();
    return;
  }
  std::string why = noDisplay_;
  if (!videoUp_ || !display_.Open(wanted_, why)) {
    endReason_ = "cannot open the window: " + why;
    throw kit::ProgramEnd{1};
  }
  lastPresent_ = -1;
}

void SdlHost::Text(const kit::TextEvent& event) noexcept {
  // Text is shown in the terminal; a window still open would hide it, and a
  // key the text asks for is typed there.
  display_.Close();
  terminal_.Text(event);
}

void SdlHost::Tone(int hz, int ticks) noexcept { speaker_.Tone(hz, ticks); }

// The program's files are the real ones, named relative to the current
// directory, where the player started it.
kit::OpenedFile SdlHost::OpenForInput(const std::string& name) noexcept { return hosts::posix::OpenInputFile(name); }

kit::CommandOutcome SdlHost::RunCommand(std::string_view line) {
  // The platform's own interpreter: it runs the one command line and ends.
  const std::vector<std::string> argv = {"/bin/sh", "-c", std::string(line)};
  PresentIfStale();
  terminal_.Lend();
  const kit::CommandOutcome outcome = process::RunChild(argv, [&] {
    // The window stays alive while the child runs; the terminal is the child's.
    Rest(common::PollPacer::kRestSeconds);
    TakeInput(false, false);
    PresentIfDue();
  });
  terminal_.TakeBack();
  ActOnSignals();
  return outcome;
}

void SdlHost::Finish() {
  display_.Close();
  speaker_.Close();
  terminal_.Restore();
  if (!noDisplay_.empty()) {
    log::Tell("no display to open the window on: " + noDisplay_);
    noDisplay_.clear();
  }
  if (!endReason_.empty()) {
    log::Tell(endReason_);
    endReason_.clear();
  }
  if (videoUp_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoUp_ = false;
  }
  SDL_Quit();
}

}  // namespace hosts::sdl
