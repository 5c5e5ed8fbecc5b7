// korvel-sim SCRIPT [OUTDIR]: runs the program on the scripted PC.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "hosts/scripted/scripted_host.h"
#include "program/program.h"

namespace {

constexpr const char* kUsage = "usage: korvel-sim SCRIPT [OUTDIR]\n";

}  // namespace

int main(int argc, char** argv) {
  // The usual two questions; a script of either name is reached as ./--help.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage
              << "Runs the Korvel Flightsim's start program on a scripted PC, with the data files of the\n"
                 "current directory; captures and events.jsonl go into OUTDIR (default: here).\n"
                 "The script language is in korvel-sim(6).\n";
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "korvel-sim (Korvel Flightsim) 0.96\n";
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string scriptPath = argv[1];
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::cerr << "korvel-sim: cannot read the script " << scriptPath << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  hosts::scripted::ScriptError error{};
  auto script = hosts::scripted::ParseScript(text.str(), error);
  if (!script) {
    std::cerr << scriptPath << ":" << error.line << ": " << error.why << "\n";
    return 2;
  }
  const std::filesystem::path outdir = argc == 3 ? argv[2] : ".";
  std::error_code ec;
  std::filesystem::create_directories(outdir, ec);
  if (ec) {
    std::cerr << "korvel-sim: cannot make the folder " << outdir.string() << ": " << ec.message() << "\n";
    return 2;
  }

  // The program's files are those of the current directory.
  hosts::scripted::ScriptedHost host(std::move(*script), outdir, std::cout, std::filesystem::path());
  const int status = RunProgram(host);
  host.Finish(status);
  for (const auto& path : host.WriteErrors()) std::cerr << "korvel-sim: could not write " << path << "\n";
  if (host.RanOut()) {
    std::cerr << "korvel-sim: the script ran out while the program was still running\n";
    return 124;
  }
  return status;
}
