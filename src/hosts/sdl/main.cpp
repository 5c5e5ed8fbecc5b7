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
  const auto cl = hosts::sdl::ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (cl.action) {
    case hosts::sdl::CommandLine::Action::Help: std::fputs(hosts::sdl::HelpText().c_str(), stdout); return 0;
    case hosts::sdl::CommandLine::Action::Version: std::fputs(hosts::sdl::VersionText().c_str(), stdout); return 0;
    case hosts::sdl::CommandLine::Action::Refuse:
      std::fprintf(stderr, "korvel: %s\nTry 'korvel --help'.\n", cl.problem.c_str());
      return 2;
    case hosts::sdl::CommandLine::Action::Run: break;
  }
  // Before any library starts: what they say goes to the log, not over the text screen.
  hosts::sdl::log::Start();
  return hosts::sdl::rescue::RunGuarded([&cl] {
    hosts::sdl::SdlHost host(cl.window);
    const int status = RunProgram(host);
    host.Finish();
    return status;
  });
}
