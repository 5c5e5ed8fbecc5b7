/*
 * Keyboard and mouse helpers shared by the menus' polling loops.
 */
#include "menus/zones.h"

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "state/program_state.h"

std::string UpperKey() {
  std::string key = kit::InKey();
  // The unsigned char cast keeps toupper's argument in range.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void WaitForRelease() {
  while (state.MouseButtons == 1) kit::GetMouseStatus(state.MouseX, state.MouseY, state.MouseButtons);
}
