#include "flow/shutdown.h"

#include "platform/console.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "state/program_state.h"

void ShutDown() {
  kit::ExitMouse();
  kit::SetTextMode();
  kit::SetVideoMode(state.SavedVideoMode);
  kit::SetTextMode();  // whatever mode was found at start, the program ends in 80x25 colour text
  kit::PrintAt(1, 4, "Thank you for using the Korvel flightsim");
}
