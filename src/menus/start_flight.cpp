#include "menus/start_flight.h"

#include "flow/graphics.h"
#include "platform/commands.h"

Screen StartFlight() {
  kit::Shell("fly -v -d", "StartFlight");
  // Whatever the engine did to the display and the mouse, both start afresh.
  EnterGraphicsMode();
  return Screen::ShowMainMenu;
}
