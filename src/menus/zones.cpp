#include "menus/zones.h"

#include "flow/state.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

std::string UpperKey() {
  std::string key = kit::InKey();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void WaitForRelease() {
  while (MouseButtons == 1) kit::GetMouseStatus(MouseX, MouseY, MouseButtons);
}
