/*
 * Draws the main menu panel over the current background, then polls until a key or a click picks a
 * screen and returns it for the caller to show next. The menu's area is saved first, so the dialog
 * and boxes it leads to can restore that area before drawing their own. HoverState keeps at most
 * one target highlighted at a time.
 */
#include "menus/main_menu.h"

#include "furniture/buttons.h"
#include "furniture/panels.h"
#include "menus/zones.h"
#include "picture/show_picture.h"
#include "platform/drawing.h"
#include "platform/mouse.h"
#include "state/program_state.h"

namespace {

// normal and highlight are colour indexes. For CAMPAIGN, ROSTER and OPTIONS they are equal, so
// hovering redraws those labels unchanged. leadsTo is the screen a click on the target returns.
struct Target {
  const char* label;
  int y;  // label top; the bullet's centre is 6 rows lower
  int normal, highlight;
  Zone zone;
  Screen leadsTo;
};

// Indexed by HoverState - 1. The last is the QUIT button.
constexpr int kTargets = 6;
constexpr int kQuit = 6;
const Target kMenu[kTargets] = {
    {"ACTION", 150, kCaption, kHighlight, {425, 520, 150, 164}, Screen::StartFlight},
    {"CAMPAIGN", 180, kPlateText, kPlateText, {425, 520, 180, 194}, Screen::InfoBox},
    {"ROSTER", 200, kPlateText, kPlateText, {425, 520, 200, 214}, Screen::InfoBox},
    {"OPTIONS", 230, kPlateText, kPlateText, {425, 520, 230, 244}, Screen::InfoBox},
    {"ABOUT", 250, kCaption, kHighlight, {425, 520, 250, 264}, Screen::AboutBox},
    {"QUIT", 285, kCaption, kHighlight, {490, 532, 285, 299}, Screen::ConfirmQuit},
};
constexpr int kLabelX = 445;
constexpr int kBulletX = 430;
constexpr int kQuitX = 495;

// Draws target k (1..6); leaves the pointer hidden.
void DrawTarget(int k, bool highlighted) {
  const Target& t = kMenu[k - 1];
  // QUIT is drawn as a button, so only its caption is redrawn.
  if (k == kQuit) return DrawButtonCaption(kQuitX, t.y, t.label, highlighted);
  kit::HideMouse();
  const int c = highlighted ? t.highlight : t.normal;
  kit::DrawText(kit::kPixelSet, c, kFill, t.label, kLabelX, t.y);
  kit::FillCircle(kit::kPixelSet, c, kBulletX, t.y + 6, 2);
}

}  // namespace

Screen ShowMainMenu() {
  kit::HideMouse();
  ShowPicture("P001B.PCX");
  return DrawMainMenu();
}

Screen DrawMainMenu() {
  kit::HideMouse();
  kit::SaveBlock(400, 110, 545, 310, SaveBufferBytes());
  DrawPanel(400, 134, 545, 280);
  DrawTitlePlate(425, 120, "MAIN MENU");
  for (int k = 1; k < kQuit; ++k) {
    const Target& t = kMenu[k - 1];
    kit::DrawText(kit::kPixelSet, t.normal, kFill, t.label, kLabelX, t.y);
    kit::FillCircle(kit::kPixelSet, t.normal, kBulletX, t.y + 6, 2);
  }
  DrawButton(kQuitX, kMenu[kQuit - 1].y, "QUIT");
  kit::ShowMouse();
  state.HoverState = kHoverNone;

  for (;;) {
    kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
    // A target's leave test runs before the enter tests of the targets after it.
    for (int k = 1; k <= kTargets; ++k) {
      const Zone& z = kMenu[k - 1].zone;
      // Example: moving straight from ACTION to CAMPAIGN clears ACTION and lights CAMPAIGN in one
      // pass. Moving back lights ACTION only on the next pass, because CAMPAIGN's leave test runs
      // after ACTION's enter test.
      if (state.HoverState == HoverTarget(k) && HasLeft(z, state.MouseX, state.MouseY)) {
        DrawTarget(k, false);
        state.HoverState = kHoverNone;
        kit::ShowMouse();
      }
      if (state.HoverState == kHoverNone && Inside(z, state.MouseX, state.MouseY)) {
        DrawTarget(k, true);
        state.HoverState = HoverTarget(k);
        kit::ShowMouse();
      }
    }
    // Q is checked before the mouse. A click released outside every zone keeps the loop polling.
    if (UpperKey() == "Q") return Screen::ConfirmQuit;
    if (state.MouseButtons == 1) {
      WaitForRelease();
      for (int k = kTargets; k >= 1; --k)
        if (Inside(kMenu[k - 1].zone, state.MouseX, state.MouseY)) return kMenu[k - 1].leadsTo;
    }
  }
}
