// korvel: the program on this machine, in a window and the terminal.
#include <cstdio>

#include "hosts/desktop/log.h"
#include "hosts/desktop/options.h"
#include "hosts/process/rescue.h"
#include "hosts/sdl/sdl_host.h"
#include "program/program.h"

int main(int argc, char** argv) {
  // Before anything else, the log included: help and complaints about the
  // command line go straight to the player.
  const auto cl = hosts::desktop::ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (cl.action) {
    case hosts::desktop::CommandLine::Action::Help: std::fputs(hosts::desktop::HelpText().c_str(), stdout); return 0;
    case hosts::desktop::CommandLine::Action::Version:
      std::fputs(hosts::desktop::VersionText().c_str(), stdout);
      return 0;
    case hosts::desktop::CommandLine::Action::Refuse:
      std::fprintf(stderr, "korvel: %s\nTry 'korvel --help'.\n", cl.problem.c_str());
      return 2;
    case hosts::desktop::CommandLine::Action::Run: break;
  }
  // Before any library starts: what they say goes to the log, not over the text screen.
  hosts::desktop::log::Start();
  return hosts::process::rescue::RunGuarded([&cl] {
    hosts::sdl::SdlHost host(cl.window);
    const int status = RunProgram(host);
    host.Finish();
    return status;
  });
}
