#include "flow/graphics.h"

#include "flow/state.h"
#include "platform/console.h"
#include "platform/mouse.h"
#include "platform/video.h"

using namespace kit;

void EnterGraphicsMode() {
  SetGraphicsMode640();
  EnterMouse();
}

void ShutDown() {
  ExitMouse();
  SetTextMode();
  SetVideoMode(SavedVideoMode);
  SetTextMode();  // whatever mode was found at start, the program ends in 80x25 colour text
  PrintAt(1, 4, "Thank you for using the Korvel flightsim");
}
