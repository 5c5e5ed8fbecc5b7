/*
 * Parses the korvel-sim script text line by line into a MachineSetup and a list of step groups. On
 * each line everything from '#' on is cut off and the rest is trimmed. A machine line (processor,
 * memory, time, flight and so on) must stand alone and come before any step. A step line is split
 * on ';' into steps that StepWords collects into groups. Every helper reports a problem by
 * throwing Fail, which ParseScript catches once, recording the line it was on and returning no
 * script; numbers are range-checked here, and times are turned into units of kUnitsPerSecond.
 */
#include "hosts/scripted/script.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "host_api/pc_keys.h"

namespace hosts::scripted {

namespace {

struct Fail {
  std::string why;
};

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Only a token that from_chars reads to its end is accepted, so '12x' or a leading '+' is refused,
// and so is a value too large for long (out of range). Example: Int("300", 0, 255, "the type")
// reads 300 and then throws the range message.
long Int(const std::string& t, long lo, long hi, const char* what) {
  long v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size())
    throw Fail{std::string(what) + " must be a whole number, not '" + t + "'"};
  if (v < lo || v > hi)
    throw Fail{std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi)};
  return v;
}

// Seconds with up to three decimals, as units.
std::int64_t Seconds(const std::string& t, const char* what) {
  const auto dot = t.find('.');
  const std::string whole = t.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : t.substr(dot + 1);
  const auto digits = [](const std::string& s) {
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  };
  if ((whole.empty() && frac.empty()) || !digits(whole) || !digits(frac) || frac.size() > 3 || whole.size() > 7)
    throw Fail{std::string(what) + " must be a number of seconds like 2 or 0.5, not '" + t + "'"};
  frac.resize(3, '0');
  const std::int64_t ms = (whole.empty() ? 0 : std::stoll(whole)) * 1000 + std::stoll(frac);
  return ms * kUnitsPerSecond / 1000;
}

// w[0] always exists because ParseScript refuses an empty word list first. The count in the
// message leaves out the keyword itself.
void Need(const std::vector<std::string>& w, std::size_t n) {
  if (w.size() != n) throw Fail{"'" + w[0] + "' takes " + std::to_string(n - 1) + " value(s)"};
}

// Returns bit values that Apply ORs into and clears from the mask of held buttons.
int Button(const std::string& t) {
  if (t == "left") return 1;
  if (t == "right") return 2;
  if (t == "middle") return 4;
  throw Fail{"the button must be left, right or middle, not '" + t + "'"};
}

// A key: a printable character, or a name for the others. Extended keys
// carry their scan code with ascii 0.
Step KeyStep(const std::string& t) {
  using namespace kit::keys;
  // clang-format off
  static const std::map<std::string, kit::PcKey> named = {
      {"enter", kEnter}, {"esc", kEsc},   {"backspace", kBackspace}, {"tab", kTab},
      {"space", kSpace}, {"up", kUp},     {"down", kDown},           {"left", kLeft},
      {"right", kRight}, {"home", kHome}, {"end", kEnd},             {"pgup", kPgUp},
      {"pgdn", kPgDn},   {"ins", kIns},   {"del", kDel},             {"f11", kit::FunctionKey(11)},
      {"f12", kit::FunctionKey(12)}};
  // clang-format on
  Step s{Step::Key};
  // A bare printable, non-space character stands for itself with scan code 0. A space can only be
  // written as "space", since Words splits it away.
  if (t.size() == 1 && t[0] > ' ' && t[0] < 127) {
    s.ascii = static_cast<std::uint8_t>(t[0]);
    return s;
  }
  if (auto it = named.find(t); it != named.end()) {
    s.ascii = it->second.ascii;
    s.scan = it->second.scan;
    return s;
  }
  // Only f1 to f10 are read by number. f11 and f12 were already found in the table, and "f0",
  // "f13" or "fx" fall through to the unknown-key error. ascii stays 0 here.
  if (t.size() >= 2 && t[0] == 'f') {
    int n = 0;
    const auto [end, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), n);
    if (ec == std::errc() && end == t.data() + t.size() && n >= 1 && n <= 10) {
      s.scan = kit::FunctionKey(n).scan;
      return s;
    }
  }
  throw Fail{"unknown key '" + t + "'"};
}

// Captures go into the output folder under a plain name: a script cannot
// write anywhere else.
std::string FileName(const std::string& t) {
  // Refuses folder separators, "." and "..", and events.jsonl, the file the host itself writes in
  // the same folder.
  if (t.find('/') != std::string::npos || t.find('\\') != std::string::npos || t == "." || t == ".." ||
      t == "events.jsonl")
    throw Fail{"'" + t + "' must be a plain file name (no folders), other than events.jsonl"};
  return t;
}

// Returns false when the first word is not a machine keyword, so that the caller parses it as a
// step. A keyword given twice keeps its last value.
bool MachineLine(const std::vector<std::string>& w, MachineSetup& m) {
  const std::string& k = w[0];
  if (k == "processor") {
    Need(w, 2);
    m.facts.processor = static_cast<int>(Int(w[1], -32768, 32767, "the processor"));
  } else if (k == "chip") {
    Need(w, 2);
    m.facts.chip = static_cast<int>(Int(w[1], -32768, 32767, "the chip"));
  } else if (k == "memory") {
    Need(w, 2);
    m.facts.videoMemoryKb = static_cast<int>(Int(w[1], -32768, 32767, "the memory"));
  } else if (k == "mouse") {
    // "mouse none" clears only present and leaves the other mouse facts as they were.
    if (w.size() == 2 && w[1] == "none") {
      m.facts.mouse.present = false;
    } else {
      if (w.size() != 6) throw Fail{"'mouse' takes 'none' or BUTTONS MAJOR MINOR TYPE IRQ"};
      m.facts.mouse = {true,
                       static_cast<int>(Int(w[1], 1, 32767, "the buttons")),
                       static_cast<int>(Int(w[2], 0, 255, "the major version")),
                       static_cast<int>(Int(w[3], 0, 255, "the minor version")),
                       static_cast<int>(Int(w[4], 0, 255, "the type")),
                       static_cast<int>(Int(w[5], 0, 15, "the IRQ"))};
    }
  } else if (k == "video-mode") {
    Need(w, 2);
    m.facts.startMode = static_cast<int>(Int(w[1], 0, 255, "the video mode"));
  } else if (k == "time") {
    Need(w, 2);
    const std::string& t = w[1];
    if (t.size() != 11 || t[2] != ':' || t[5] != ':' || t[8] != '.') throw Fail{"the time must be HH:MM:SS.hh"};
    const long h = Int(t.substr(0, 2), 0, 23, "the hour"), mi = Int(t.substr(3, 2), 0, 59, "the minute"),
               s = Int(t.substr(6, 2), 0, 59, "the second"), hs = Int(t.substr(9, 2), 0, 99, "the hundredths");
    // Example "07:30:15.25": 7*3600 + 30*60 + 15 = 27015 s, times 100 plus 25 is 2701525
    // hundredths, times 60 units each is 162091500 units.
    m.timeOfDay = ((h * 3600 + mi * 60 + s) * 100 + hs) * (kUnitsPerSecond / 100);
  } else if (k == "console") {
    Need(w, 2);
    if (w[1] != "terminal" && w[1] != "redirected") throw Fail{"the console is terminal or redirected"};
    // One word sets the stdin and stdout redirect flags together.
    m.facts.stdinRedirected = m.facts.stdoutRedirected = w[1] == "redirected";
  } else if (k == "interpreter") {
    Need(w, 2);
    if (w[1] == "ok") m.interpreter = Interpreter::Ok;
    else if (w[1] == "missing") m.interpreter = Interpreter::Missing;
    else if (w[1] == "no-memory") m.interpreter = Interpreter::NoMemory;
    else throw Fail{"the interpreter is ok, missing or no-memory"};
  } else if (k == "flight") {
    Need(w, 2);
    m.flight = Seconds(w[1], "the flight");
  } else {
    return false;
  }
  return true;
}

// Parses one step; a click gives three.
void StepWords(const std::vector<std::string>& w, std::vector<std::vector<Step>>& out) {
  const std::string& k = w[0];
  Step s{};
  if (k == "wait") {
    Need(w, 2);
    s = {Step::Wait};
    s.units = Seconds(w[1], "the wait");
  } else if (k == "move" || k == "click") {
    Need(w, 3);
    s = {Step::Move};
    s.x = static_cast<int>(Int(w[1], -32768, 32767, "x"));
    s.y = static_cast<int>(Int(w[2], -32768, 32767, "y"));
    if (k == "click") {
      out.back().push_back(s);
      Step press{Step::Press};
      press.button = 1;
      Step release{Step::Release};
      release.button = 1;
      out.push_back({press});
      out.push_back({release});
      return;
    }
  } else if (k == "press" || k == "release") {
    Need(w, 2);
    s = {k == "press" ? Step::Press : Step::Release};
    s.button = Button(w[1]);
  } else if (k == "key") {
    Need(w, 2);
    s = KeyStep(w[1]);
  } else if (k == "shot" || k == "text") {
    Need(w, 2);
    s = {k == "shot" ? Step::Shot : Step::Text};
    s.file = FileName(w[1]);
  } else {
    throw Fail{"unknown step '" + k + "'"};
  }
  out.back().push_back(s);
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, ScriptError& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int ln = 0;
  try {
    while (std::getline(in, raw)) {
      ++ln;
      // Everything from the first '#' on is dropped, so a step, a file name included, cannot
      // contain '#'.
      const std::string line = Trim(raw.substr(0, raw.find('#')));
      if (line.empty()) continue;
      // Starts with one empty group so that StepWords always has a back() to append to. Empty
      // groups are dropped below.
      std::vector<std::vector<Step>> groups(1);
      std::istringstream parts(line);
      bool first = true;
      // Two adjacent ';' give an empty part and an error. A single trailing ';' yields no extra
      // part.
      for (std::string part; std::getline(parts, part, ';');) {
        const auto w = Words(part);
        if (w.empty()) throw Fail{"an empty step between ';'"};
        if (MachineLine(w, script.machine)) {
          // The check looks at groups already stored, so machine lines may follow comments or
          // other machine lines but not any step line.
          if (!script.groups.empty())
            throw Fail{"'" + w[0] + "' describes the machine and must come before the first step"};
          // Refused when a step came earlier on the same line, or when a ';' appears anywhere on
          // it.
          if (!first || line.find(';') != std::string::npos) throw Fail{"a machine line stands alone"};
          groups.clear();
          break;
        }
        StepWords(w, groups);
        first = false;
      }
      for (auto& g : groups)
        if (!g.empty()) script.groups.push_back({ln, std::move(g)});
    }
  } catch (const Fail& f) {
    // ln is still the number of the line whose parse threw.
    error = {ln, f.why};
    return std::nullopt;
  }
  return script;
}

}  // namespace hosts::scripted
