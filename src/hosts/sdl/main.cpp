// korvel: the program on this machine, in a window and the terminal.
#include <cstdio>

#include "flow/program.h"
#include "hosts/sdl/sdl_host.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s\n(run it in the folder that holds digital.fnt and the pictures)\n", argv[0]);
    return 2;
  }
  korvel::SdlHost host;
  const int status = RunProgram(host);
  host.Finish();
  return status;
}
