// korvel_soak [STEPS] [SEED]: runs the program from power-on through a long
// seeded script of random moves, presses, releases, keys and waits over the
// whole screen (quit attempts answered NO), and checks that it keeps
// polling, never grows its stack, and always shows one of its known screens
// over the background.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host_api/display_model.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/mouse.h"
#include "program/program.h"
#include "support/pass_through_host.h"

namespace {

constexpr int kW = 640, kH = 480;

// A three-button mouse and a key for each intro picture, to the menu: the
// references and the random steps start alike.
constexpr const char* kToMenu = "mouse 3 8 20 4 0\nwait 0.5\nkey x\nwait 0.5\nkey x\nwait 0.5\n";

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "soak: FAILED: %s\n", why.c_str());
  std::exit(1);
}

hosts::scripted::Script Parse(const std::string& text) {
  hosts::scripted::ScriptError error{};
  auto s = hosts::scripted::ParseScript(text, error);
  if (!s) Fail("script line " + std::to_string(error.line) + ": " + error.why);
  return std::move(*s);
}

// A known screen, with where the pointer stood when it was captured.
struct Reference {
  std::string name;
  std::vector<std::uint8_t> pixels;
  int x, y;
};

struct Rect {
  int x1, y1, x2, y2;
  bool Has(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
Rect PointerRect(int x, int y) {
  return {x - kit::kPointerHotX, y - kit::kPointerHotY, x - kit::kPointerHotX + 15, y - kit::kPointerHotY + 23};
}

// The screens a player can meet after the intro, taken from one scripted
// visit of each: the menu with nothing and with each target highlighted,
// both boxes with OK normal and highlighted, and the quit box three ways.
std::vector<Reference> KnownScreens(std::vector<std::uint8_t>& colours) {
  struct Stop {
    const char* name;
    int x, y;
    const char* then;  // what follows the shot
  };
  const Stop stops[] = {
      {"menu", 10, 470, ""},
      {"menu-action", 470, 157, ""},
      {"menu-campaign", 470, 187, ""},
      {"menu-roster", 470, 207, ""},
      {"menu-options", 470, 237, ""},
      {"menu-about", 470, 257, ""},
      {"menu-quit", 510, 292, "click 470 187"},
      {"info", 10, 470, ""},
      {"info-ok", 418, 278, "click 418 278\nclick 470 257"},
      {"about", 10, 470, ""},
      {"about-ok", 418, 293, "click 418 293\nkey q"},
      {"quit", 10, 470, ""},
      {"quit-yes", 375, 262, ""},
      {"quit-no", 415, 262, "click 415 262"},
  };
  std::string text = kToMenu;
  for (const Stop& s : stops)
    text += "move " + std::to_string(s.x) + " " + std::to_string(s.y) + "\nshot " + s.name + "\n" + s.then + "\n";
  std::ostringstream out;
  hosts::scripted::ScriptedHost host(Parse(text), {}, out);
  const int status = RunProgram(host);
  if (!host.RanOut()) Fail("the visit of the known screens ended with status " + std::to_string(status));
  std::vector<Reference> refs;
  for (const Stop& s : stops) {
    const auto it = host.Captures().find(s.name);
    if (it == host.Captures().end() || !it->second.graphics) Fail(std::string("no capture of ") + s.name);
    refs.push_back({s.name, it->second.pixels, s.x, s.y});
    colours = it->second.colours;
  }
  return refs;
}

// Whether the screen is the reference everywhere outside the two pointers.
bool Matches(const Reference& r, std::span<const std::uint8_t> screen, int px, int py) {
  const Rect a = PointerRect(r.x, r.y), b = PointerRect(px, py);
  for (int y = 0; y < kH; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kW;
    if (std::equal(screen.begin() + row, screen.begin() + row + kW, r.pixels.begin() + row)) continue;
    for (int x = 0; x < kW; ++x)
      if (screen[row + x] != r.pixels[row + x] && !a.Has(x, y) && !b.Has(x, y)) return false;
  }
  return true;
}

// Random steps. The mouse never rests inside the YES button's zone and Y is
// never typed, so every quit attempt is answered NO.
std::string RandomSteps(std::uint64_t steps, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int mx = 319, my = 239;
  auto moveTo = [&](int x, int y) {
    if (x > 354 && x < 397 && y > 254 && y < 271) y = pick(0, 1) ? 250 : 275;  // out of YES
    mx = x;
    my = y;
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  auto somewhere = [&] {
    // Mostly where the targets are, sometimes anywhere, sometimes beyond the screen.
    const int r = pick(0, 9);
    if (r < 6) return moveTo(pick(190, 560), pick(100, 320));
    if (r < 9) return moveTo(pick(0, 639), pick(0, 479));
    return moveTo(pick(-50, 700), pick(-50, 530));
  };
  static const char* const keys[] = {"q",     "Q",   "n",     "N",  "a",   "z",  "7",
                                     "enter", "esc", "space", "f1", "f12", "up", "del"};
  std::string s = kToMenu;
  for (std::uint64_t i = 0; i < steps; ++i) {
    switch (pick(0, 16)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: s += somewhere(); break;
      case 5:
        s += somewhere();
        s += "press left\n";
        break;
      case 6: s += "release left\n"; break;
      case 7: s += "press " + std::string(pick(0, 1) ? "right" : "middle") + "\n"; break;
      case 8: s += "release " + std::string(pick(0, 1) ? "right" : "middle") + "\n"; break;
      case 9:
      case 10:
        s += somewhere();
        s += "press left\nrelease left\n";
        ++i;
        break;
      case 11: s += "key " + std::string(keys[pick(0, 13)]) + "\n"; break;
      case 12:
        s += "key q\n";
        s += pick(0, 1) ? "key n\n" : moveTo(415, 262) + "press left\nrelease left\n";
        ++i;
        break;
      case 13: s += "wait 0." + std::to_string(pick(0, 20)) + "\n"; break;
      case 14:
        s += pick(0, 1) ? "click 418 278\n" : "click 418 293\n";
        i += 2;
        break;                                                          // OK of either box
      default: s += moveTo(mx + pick(-3, 3), my + pick(-3, 3)); break;  // small moves across borders
    }
  }
  return s;
}

// Passes every call on to the scripted PC, checking the screen and the stack
// at mouse polls.
class CheckingHost final : public simtest::PassThroughHost {
 public:
  CheckingHost(hosts::scripted::ScriptedHost& inner, std::vector<Reference> refs, std::vector<std::uint8_t> colours)
      : PassThroughHost(inner), refs_(std::move(refs)), colours_(std::move(colours)) {}

  void Poll(kit::PollKind kind) override {
    pc_.Poll(kind);
    if (kind != kit::PollKind::Mouse || !kit::PointerShown()) return;
    const char here = 0;
    const auto depth = reinterpret_cast<std::uintptr_t>(&here);
    if (deepest_ == 0) top_ = depth;
    deepest_ = deepest_ == 0 ? depth : std::min(deepest_, depth);
    if (top_ - deepest_ > 16384) Fail("the stack grew by " + std::to_string(top_ - deepest_) + " bytes");
    if (++mousePolls_ % 61 == 0) Check();
  }

  std::uint64_t checks = 0;
  std::vector<std::uint64_t> seen;

 private:
  void Check() {
    ++checks;
    const auto table = kit::ColourTable();
    if (!std::equal(table.begin(), table.end(), colours_.begin())) Fail("the colour table is not the background's");
    int x, y;
    kit::PointerPosition(x, y);
    const auto screen = kit::ScreenPixels();
    // The screen last matched is the likeliest; try it first.
    for (std::size_t k = 0; k < refs_.size(); ++k) {
      const std::size_t i = (last_ + k) % refs_.size();
      if (Matches(refs_[i], screen, x, y)) {
        last_ = i;
        ++seen[i];
        return;
      }
    }
    Fail("after " + std::to_string(mousePolls_) + " mouse polls the screen is none of the known screens");
  }

  std::vector<Reference> refs_;
  std::vector<std::uint8_t> colours_;
  std::uintptr_t top_ = 0, deepest_ = 0;
  std::uint64_t mousePolls_ = 0;
  std::size_t last_ = 0;

 public:
  void Prepare() { seen.assign(refs_.size(), 0); }
  const std::vector<Reference>& refs() const { return refs_; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t steps = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  if (argc > 3 && std::filesystem::exists(argv[3])) std::filesystem::current_path(argv[3]);

  std::vector<std::uint8_t> colours;
  auto refs = KnownScreens(colours);
  std::ostringstream out;
  hosts::scripted::ScriptedHost inner(Parse(RandomSteps(steps, seed)), {}, out);
  CheckingHost host(inner, std::move(refs), colours);
  host.Prepare();
  const int status = RunProgram(host);
  inner.Finish(status);
  if (!inner.RanOut()) Fail("the program ended with status " + std::to_string(status) + " instead of polling on");
  std::printf("soak: %llu steps (seed %llu), %llu polls, %llu screen checks, all known screens:",
              static_cast<unsigned long long>(steps), static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(inner.Polls()), static_cast<unsigned long long>(host.checks));
  for (std::size_t i = 0; i < host.seen.size(); ++i)
    std::printf(" %s %llu", host.refs()[i].name.c_str(), static_cast<unsigned long long>(host.seen[i]));
  std::printf("\n");
  return 0;
}
