// korvel-e2e-fixtures DIR: writes the window tests' data files into DIR, for
// running and measuring the real program without the real pictures.
#include <cstdio>
#include <exception>

#include "e2e/window_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvel-e2e-fixtures DIR\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    e2e::WriteWindowFixtures(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvel-e2e-fixtures: %s\n", e.what());
    return 1;
  }
  return 0;
}
