#include "flow/shutdown.h"

#include "platform/console.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "state/program_state.h"

using namespace kit;

void ShutDown() {
  ExitMouse();
  SetTextMode();
  SetVideoMode(state.SavedVideoMode);
  SetTextMode();  // whatever mode was found at start, the program ends in 80x25 colour text
  PrintAt(1, 4, "Thank you for using the Korvel flightsim");
}
