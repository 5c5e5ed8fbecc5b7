/*
 * Parses GNU-style long options into a CommandLine. Each argument must be a long option, matched
 * exactly or by an unambiguous start against a fixed table. The first problem ends the parse with
 * a Refuse that carries a one-line message. Settings are applied as options are read, so later
 * ones overwrite earlier ones. Help or version is chosen only after every argument has been
 * checked.
 */
#include "hosts/desktop/options.h"

#include <array>
#include <string_view>

namespace hosts::desktop {

namespace {

enum class Option { Fullscreen, Window, Scale, Help, Version };

struct Known {
  std::string_view name;
  Option option;
};
// A name is taken only when it equals an entry in full or exactly one entry starts with it.
constexpr std::array<Known, 5> kOptions{{{"fullscreen", Option::Fullscreen},
                                         {"window", Option::Window},
                                         {"scale", Option::Scale},
                                         {"help", Option::Help},
                                         {"version", Option::Version}}};

CommandLine Refuse(std::string problem) { return {CommandLine::Action::Refuse, {}, std::move(problem)}; }

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
  CommandLine cl;
  bool help = false, version = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      // No option takes bare arguments, so anything after "--" is refused; a final "--" is just
      // skipped.
      if (i + 1 < args.size()) return Refuse(std::string("unexpected argument '") + args[i + 1] + "'");
      break;
    }
    // A single dash with letters, such as "-f", is an unknown option; a lone "-" falls to the next
    // check as an argument.
    if (arg.size() > 1 && arg[0] == '-' && arg.substr(0, 2) != "--")
      return Refuse("unrecognized option '" + std::string(arg) + "'");
    if (arg.substr(0, 2) != "--") return Refuse("unexpected argument '" + std::string(arg) + "'");
    const auto eq = arg.find('=');
    // The name stops at the first '=': "--scale=2" gives "scale", "--sc" gives "sc".
    const std::string_view name = arg.substr(2, eq == std::string_view::npos ? std::string_view::npos : eq - 2);
    const Known* match = nullptr;
    int matches = 0;
    for (const Known& k : kOptions) {
      // An empty name, as in "--=3", matches nothing and is refused.
      if (name.empty()) break;
      // An exact match ends the search at once, so a full name wins even where it starts another.
      if (k.name == name) {
        match = &k;
        matches = 1;
        break;
      }
      if (k.name.substr(0, name.size()) == name) {
        match = &k;
        ++matches;
      }
    }
    const std::string quoted = "'--" + std::string(name) + "'";
    if (matches == 0) return Refuse("unrecognized option " + quoted);
    if (matches > 1) return Refuse("option " + quoted + " is ambiguous");
    // From here on, messages use the full name, so "--ful=1" is reported as '--fullscreen'.
    const std::string full = "'--" + std::string(match->name) + "'";
    if (match->option != Option::Scale && eq != std::string_view::npos)
      return Refuse("option " + full + " doesn't allow an argument");
    switch (match->option) {
      case Option::Fullscreen: cl.window.fullscreen = true; break;
      case Option::Window: cl.window.fullscreen = false; break;
      case Option::Help: help = true; break;
      case Option::Version: version = true; break;
      case Option::Scale: {
        std::string_view value;
        if (eq != std::string_view::npos) {
          value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          // The next argument is taken whatever it is: "--scale --window" tries "--window" as the
          // scale and is refused.
          value = args[++i];
        } else {
          return Refuse("option " + full + " requires an argument");
        }
        cl.window.scale = ParseScale(value);
        if (!cl.window.scale)
          return Refuse("invalid scale '" + std::string(value) + "': a whole number from 1 to " +
                        std::to_string(kMaxScale) + " is wanted");
        break;
      }
    }
  }
  // Help wins when both --help and --version are given.
  if (help) cl.action = CommandLine::Action::Help;
  else if (version) cl.action = CommandLine::Action::Version;
  return cl;
}

std::string HelpText() {
  return "Usage: korvel [OPTION]...\n"
         "Korvel Flightsim 0.96: checks this machine, then shows the title pictures and the\n"
         "main menu in a window. Run it in the folder that holds digital.fnt and the pictures.\n"
         "\n"
         "  --fullscreen     start in full screen\n"
         "  --window         start in a window\n"
         "  --scale N        open the window at N times 640x480 (N from 1 to " +
         std::to_string(kMaxScale) +
         ");\n"
         "                   a scale larger than the desktop takes is made to fit\n"
         "  --help           show this help and end\n"
         "  --version        show the version and end\n"
         "\n"
         "In the window: Alt+Enter switches full screen on and off; Ctrl+F5 saves a\n"
         "screenshot into the pictures folder, under korvel/.\n"
         "Full screen and the window's scale are remembered in\n"
         "$XDG_CONFIG_HOME/korvel/korvel.conf (~/.config/korvel/korvel.conf); the\n"
         "options win over it. The log is $XDG_STATE_HOME/korvel/korvel.log.\n";
}

std::string VersionText() { return "korvel (Korvel Flightsim) 0.96\n"; }

}  // namespace hosts::desktop
