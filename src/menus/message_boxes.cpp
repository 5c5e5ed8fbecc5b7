/*
 * Shows a message box with an OK button in place of the main menu, and returns DrawMainMenu once
 * the player clicks OK. Both boxes share RunBox and differ only in their Box data: heights, title,
 * text lines and the position of OK.
 */
#include "menus/message_boxes.h"

#include "furniture/buttons.h"
#include "furniture/panels.h"
#include "menus/zones.h"
#include "platform/drawing.h"
#include "platform/mouse.h"
#include "state/program_state.h"

namespace {

// regionBottom bounds the saved area and panelBottom bounds the drawn panel. lines ends early at a
// null entry, and the lines are drawn 15 rows apart starting at y 215.
struct Box {
  int regionBottom;
  int panelBottom;
  const char* title;
  const char* lines[3];
  int okY;
  Zone ok;
};

// clang-format off
const Box kInfo = {290, 265, "INFO", {"THIS FEATURE IS NOT AVAILABLE", "IN THIS VERSION", nullptr}, 270,
                   {405, 431, 270, 285}};
const Box kAbout = {305, 280, "ABOUT",
                    {"KORVEL FLIGHTSIM VERSION 0.96", "(C) 1994 KORVEL SIMULATIONS", "ALL RIGHTS RESERVED."}, 285,
                    {405, 431, 285, 300}};
// clang-format on

constexpr int kOkX = 410;
constexpr std::int16_t kOnOk = HoverTarget(1);

// The box takes the menu's place until a click released on OK. It reads no keys.
Screen RunBox(const Box& box) {
  kit::HideMouse();
  // The menu's saved area must be put back before the same buffer is reused for this box's area,
  // which is restored on exit.
  kit::RestoreBlock(kit::kPixelSet, 400, 110, SaveBufferBytes());
  kit::SaveBlock(195, 170, 445, box.regionBottom, SaveBufferBytes());
  DrawPanel(195, 195, 445, box.panelBottom);
  DrawTitlePlate(220, 180, box.title);
  for (int i = 0; i < 3 && box.lines[i] != nullptr; ++i)
    kit::DrawText(kit::kPixelSet, kPlateText, kFill, box.lines[i], 205, 215 + 15 * i);
  DrawButton(kOkX, box.okY, "OK");
  kit::ShowMouse();
  state.HoverState = kHoverNone;

  for (;;) {
    kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
    if (state.HoverState == kOnOk && HasLeft(box.ok, state.MouseX, state.MouseY)) {
      DrawButtonCaption(kOkX, box.okY, "OK", false);
      state.HoverState = kHoverNone;
      kit::ShowMouse();
    }
    if (state.HoverState == kHoverNone && Inside(box.ok, state.MouseX, state.MouseY)) {
      DrawButtonCaption(kOkX, box.okY, "OK", true);
      state.HoverState = kOnOk;
      kit::ShowMouse();
    }
    // The only way out is a left click released inside OK.
    if (state.MouseButtons == 1) {
      WaitForRelease();
      if (Inside(box.ok, state.MouseX, state.MouseY)) break;
    }
  }
  kit::HideMouse();
  kit::RestoreBlock(kit::kPixelSet, 195, 170, SaveBufferBytes());
  return Screen::DrawMainMenu;
}

}  // namespace

Screen ShowInfoBox() { return RunBox(kInfo); }

Screen ShowAboutBox() { return RunBox(kAbout); }
