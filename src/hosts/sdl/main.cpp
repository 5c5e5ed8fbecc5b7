// korvel: the program on this machine, in a window and the terminal.
#include <cstdio>

#include "flow/program.h"
#include "hosts/sdl/log.h"
#include "hosts/sdl/rescue.h"
#include "hosts/sdl/sdl_host.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s\n(run it in the folder that holds digital.fnt and the pictures)\n", argv[0]);
    return 2;
  }
  // Before any library starts: what they say goes to the log, not over the text screen.
  korvel::log::Start();
  return korvel::rescue::RunGuarded([] {
    korvel::SdlHost host;
    const int status = RunProgram(host);
    host.Finish();
    return status;
  });
}
