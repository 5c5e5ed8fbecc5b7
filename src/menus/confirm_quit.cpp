/*
 * Draws a quit dialog over the main menu and polls the mouse and keyboard until the player
 * answers. It first puts back the menu's area that DrawMainMenu saved, then saves its own area
 * into the same buffer, so these two steps must stay in this order. A NO answer restores the
 * dialog's area and returns DrawMainMenu to redraw the menu. A YES answer returns Shutdown and
 * leaves the dialog drawn.
 */
#include "menus/confirm_quit.h"

#include "furniture/buttons.h"
#include "furniture/panels.h"
#include "menus/zones.h"
#include "platform/drawing.h"
#include "platform/mouse.h"
#include "state/program_state.h"

namespace {

constexpr Zone kYes = {355, 396, 255, 270};
constexpr Zone kNo = {400, 431, 255, 270};
constexpr int kYesX = 362, kNoX = 405, kButtonY = 255;
// HoverState holds at most one of these two button states, or kHoverNone.
constexpr std::int16_t kOnYes = HoverTarget(1), kOnNo = HoverTarget(2);

// One hover step: redraws the caption and sets HoverState when its test holds.
void HoverStep(bool test, int x, const char* caption, bool highlighted, std::int16_t hover) {
  if (!test) return;
  DrawButtonCaption(x, kButtonY, caption, highlighted);
  state.HoverState = hover;
  kit::ShowMouse();
}

}  // namespace

Screen ConfirmQuit() {
  kit::HideMouse();
  kit::RestoreBlock(kit::kPixelSet, 400, 110, SaveBufferBytes());
  kit::SaveBlock(200, 170, 440, 275, SaveBufferBytes());
  DrawPanel(200, 195, 440, 250);
  DrawTitlePlate(225, 180, "QUIT");
  kit::DrawText(kit::kPixelSet, kPlateText, kFill, "DO YOU REALLY WANT TO QUIT?", 210, 215);
  DrawYesButton(kYesX, kButtonY, "YES");
  DrawNoButton(kNoX, kButtonY, "NO");
  kit::ShowMouse();
  state.HoverState = kHoverNone;

  for (;;) {
    state.LastMouseX = state.MouseX;
    state.LastMouseY = state.MouseY;
    kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
    // Hover tests run only on a pass where the pointer moved. Leaving YES is tested before
    // entering NO, so one move from YES to NO clears YES and lights NO in the same pass.
    if (state.MouseX != state.LastMouseX || state.MouseY != state.LastMouseY) {
      const int x = state.MouseX, y = state.MouseY;
      HoverStep(state.HoverState == kOnYes && HasLeft(kYes, x, y), kYesX, "YES", false, kHoverNone);
      HoverStep(state.HoverState == kHoverNone && Inside(kYes, x, y), kYesX, "YES", true, kOnYes);
      HoverStep(state.HoverState == kOnNo && HasLeft(kNo, x, y), kNoX, "NO", false, kHoverNone);
      HoverStep(state.HoverState == kHoverNone && Inside(kNo, x, y), kNoX, "NO", true, kOnNo);
    }
    const std::string key = UpperKey();
    if (key == "N") break;
    // Only the left button alone counts, and the answer is taken where the button is released. A
    // press on YES released on NO means NO, and a release outside both buttons keeps the loop
    // polling.
    if (state.MouseButtons == 1) {
      WaitForRelease();
      if (Inside(kNo, state.MouseX, state.MouseY)) break;
      if (Inside(kYes, state.MouseX, state.MouseY)) return Screen::Shutdown;
    }
    if (key == "Y") return Screen::Shutdown;
  }
  kit::HideMouse();
  kit::RestoreBlock(kit::kPixelSet, 200, 170, SaveBufferBytes());
  return Screen::DrawMainMenu;
}
