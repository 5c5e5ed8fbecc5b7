// The korvel-sim script: the machine at power-on, then steps of input,
// waits and captures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host_api/host.h"

namespace hosts::scripted {

// Virtual time is counted in units of 1/6000 s, so that a millisecond, a
// hundredth and a 60 Hz frame are all whole numbers of units.
constexpr std::int64_t kUnitsPerSecond = 6000;

enum class Interpreter { Ok, Missing, NoMemory };

struct MachineSetup {
  kit::MachineFacts facts;
  std::int64_t timeOfDay = 12LL * 3600 * kUnitsPerSecond;  // at power-on, units since midnight
  Interpreter interpreter = Interpreter::Ok;
  std::int64_t flight = 0;  // units one run of a command takes
};

struct Step {
  enum Kind { Wait, Move, Press, Release, Key, Shot, Text } kind;
  std::int64_t units = 0;            // Wait
  int x = 0, y = 0;                  // Move
  int button = 0;                    // Press, Release: bit value
  std::uint8_t ascii = 0, scan = 0;  // Key
  std::string file{};                // Shot, Text
  bool IsInput() const { return kind == Move || kind == Press || kind == Release || kind == Key; }
};

// Steps applied together, at the same poll.
struct StepGroup {
  int line = 0;
  std::vector<Step> steps;
};

struct Script {
  MachineSetup machine;
  std::vector<StepGroup> groups;
};

struct ScriptError {
  int line;
  std::string why;
};

// Parses a whole script; on failure `error` names the line and why.
std::optional<Script> ParseScript(const std::string& text, ScriptError& error);

}  // namespace hosts::scripted
