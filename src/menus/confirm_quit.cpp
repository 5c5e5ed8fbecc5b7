#include "menus/confirm_quit.h"

#include "flow/state.h"
#include "furniture/buttons.h"
#include "furniture/panels.h"
#include "menus/zones.h"
#include "platform/drawing.h"
#include "platform/mouse.h"

using namespace kit;

std::int16_t LastMouseX = 0;
std::int16_t LastMouseY = 0;

namespace {

constexpr Zone kYes = {355, 396, 255, 270};
constexpr Zone kNo = {400, 431, 255, 270};
constexpr int kYesX = 362, kNoX = 405, kButtonY = 255;

// One hover step: redraws the caption and sets HoverState when its test holds.
void HoverStep(bool test, int x, const char* caption, bool highlighted, int state) {
  if (!test) return;
  DrawButtonCaption(x, kButtonY, caption, highlighted);
  HoverState = static_cast<std::int16_t>(state);
  ShowMouse();
}

}  // namespace

Screen ConfirmQuit() {
  HideMouse();
  RestoreBlock(1, 400, 110, SaveBufferBytes());
  SaveBlock(200, 170, 440, 275, SaveBufferBytes());
  DrawPanel(200, 195, 440, 250);
  DrawTitlePlate(225, 180, "QUIT");
  DrawText(1, kPlateText, kFill, "DO YOU REALLY WANT TO QUIT?", 210, 215);
  DrawYesButton(kYesX, kButtonY, "YES");
  DrawNoButton(kNoX, kButtonY, "NO");
  ShowMouse();
  HoverState = 0;

  for (;;) {
    LastMouseX = MouseX;
    LastMouseY = MouseY;
    GetMouseStatus(MouseX, MouseY, MouseButtons);
    if (MouseX != LastMouseX || MouseY != LastMouseY) {
      HoverStep(HoverState == 1 && HasLeft(kYes, MouseX, MouseY), kYesX, "YES", false, 0);
      HoverStep(HoverState == 0 && Inside(kYes, MouseX, MouseY), kYesX, "YES", true, 1);
      HoverStep(HoverState == 2 && HasLeft(kNo, MouseX, MouseY), kNoX, "NO", false, 0);
      HoverStep(HoverState == 0 && Inside(kNo, MouseX, MouseY), kNoX, "NO", true, 2);
    }
    const std::string key = UpperKey();
    if (key == "N") break;
    if (MouseButtons == 1) {
      WaitForRelease();
      if (Inside(kNo, MouseX, MouseY)) break;
      if (Inside(kYes, MouseX, MouseY)) return Screen::Shutdown;
    }
    if (key == "Y") return Screen::Shutdown;
  }
  HideMouse();
  RestoreBlock(1, 200, 170, SaveBufferBytes());
  return Screen::DrawMainMenu;
}
