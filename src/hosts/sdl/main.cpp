// korvel: the program on this machine, in a window and the terminal.
#include <cstdio>

#include "hosts/sdl/log.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/rescue.h"
#include "hosts/sdl/sdl_host.h"
#include "program/program.h"

int main(int argc, char** argv) {
  // Before anything else, the log included: help and complaints about the
  // command line go straight to the player.
  const auto cl = korvel::ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (cl.action) {
    case korvel::CommandLine::Action::Help: std::fputs(korvel::HelpText().c_str(), stdout); return 0;
    case korvel::CommandLine::Action::Version: std::fputs(korvel::VersionText().c_str(), stdout); return 0;
    case korvel::CommandLine::Action::Refuse:
      std::fprintf(stderr, "korvel: %s\nTry 'korvel --help'.\n", cl.problem.c_str());
      return 2;
    case korvel::CommandLine::Action::Run: break;
  }
  // Before any library starts: what they say goes to the log, not over the text screen.
  korvel::log::Start();
  return korvel::rescue::RunGuarded([&cl] {
    korvel::SdlHost host(cl.window);
    const int status = RunProgram(host);
    host.Finish();
    return status;
  });
}
