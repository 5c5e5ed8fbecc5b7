#include "flow/intro.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "picture/show_picture.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "state/program_state.h"

namespace {

constexpr double kTimeLimit = 10.0;
constexpr double kSecondsPerDay = 86400.0;

void ShowWithWait(const std::string& file) {
  ShowPicture(file);
  // Whole seconds, halves to the even second (the default rounding mode).
  const auto start = static_cast<std::int32_t>(std::nearbyint(kit::TimeOfDay()));
  for (;;) {
    // A click is the left button alone, acted on when it is let go.
    if (state.MouseButtons == 1) {
      do kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
      while (state.MouseButtons == 1);
      return;
    }
    kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
    if (!kit::InKey().empty()) return;
    double elapsed = kit::TimeOfDay() - start;
    // Past midnight the clock starts again from 0; count on from the day before.
    if (elapsed < -kSecondsPerDay / 2) elapsed += kSecondsPerDay;
    if (elapsed > kTimeLimit) return;
  }
}

}  // namespace

Screen ShowIntro() {
  ShowWithWait("TZ.PCX");
  ShowWithWait("P011.PCX");
  return Screen::ShowMainMenu;
}
