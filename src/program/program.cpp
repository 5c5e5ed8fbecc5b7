/*
 * Runs the program once on a host: start-up, the font, graphics mode, then a chain of screens in
 * which each returns the next until End. A close request ends it through the shutdown with status
 * 0, a fatal error's ProgramEnd supplies the exit status, and the host is detached either way.
 */
#include "program/program.h"

#include "flow/font.h"
#include "flow/graphics.h"
#include "flow/intro.h"
#include "flow/screens.h"
#include "flow/shutdown.h"
#include "flow/startup.h"
#include "host_api/attach.h"
#include "menus/confirm_quit.h"
#include "menus/main_menu.h"
#include "menus/message_boxes.h"
#include "menus/start_flight.h"
#include "platform/runtime_error.h"
#include "state/program_state.h"

namespace {

// Enters one screen; it returns the one that comes next.
Screen Enter(Screen screen) {
  switch (screen) {
    case Screen::Intro: return ShowIntro();
    case Screen::ShowMainMenu: return ShowMainMenu();
    case Screen::DrawMainMenu: return DrawMainMenu();
    case Screen::InfoBox: return ShowInfoBox();
    case Screen::AboutBox: return ShowAboutBox();
    case Screen::ConfirmQuit: return ConfirmQuit();
    case Screen::StartFlight: return StartFlight();
    case Screen::Shutdown: ShutDown(); return Screen::End;
    case Screen::End: break;
  }
  return Screen::End;
}

int Run() {
  if (!StartUp()) return 0;
  // Loaded before graphics mode, so a missing font's error is reported on the text screen.
  LoadTextFont();
  EnterGraphicsMode();
  for (Screen s = Screen::Intro; s != Screen::End;) s = Enter(s);
  return 0;
}

}  // namespace

int RunProgram(kit::Host& host) {
  kit::Attach(host);
  ResetProgramState();
  int status;
  try {
    // Nested so that a ProgramEnd thrown by ShutDown itself is still caught by the outer handler.
    try {
      status = Run();
    } catch (const kit::QuitRequested&) {
      // Closing the window ends the program as confirming the quit does.
      ShutDown();
      status = 0;
    }
  } catch (const kit::ProgramEnd& end) {
    status = end.status;
  }
  kit::Detach();
  return status;
}
