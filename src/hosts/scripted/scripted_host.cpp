/*
 * Implements kit::Host as a simulated PC whose virtual clock and input come from a parsed Script.
 * The program's own polls drive everything: each Poll advances a pending wait, then TakeSteps may
 * apply the next step group. Applying a group feeds mouse and key input through kit's feed
 * functions, or captures the screen into captures_ and outdir_. now_ moves only through waits,
 * retraces and commands, so the same script gives the same run. Events are kept in events_ and
 * written as JSON lines to events.jsonl. When the script is used up and the program keeps polling,
 * Poll throws ProgramEnd{124}; Finish is meant for after the program ends.
 */
#include "hosts/scripted/scripted_host.h"

#include <cstdio>
#include <fstream>

#include "host_api/display_model.h"
#include "host_api/feed.h"
#include "host_api/host.h"
#include "hosts/png/png.h"
#include "hosts/posix/files.h"

namespace hosts::scripted {

namespace {

// 6000 / 1000 = 6 units per poll during a wait; kPollsPerStep is the least number of counted polls
// between two groups.
constexpr std::int64_t kUnitsPerPoll = kUnitsPerSecond / 1000;   // 1 ms
constexpr std::int64_t kUnitsPerRetrace = kUnitsPerSecond / 60;  // one 60 Hz frame
constexpr std::int64_t kUnitsPerHundredth = kUnitsPerSecond / 100;
constexpr std::int64_t kHundredthsPerDay = 24LL * 3600 * 100;
constexpr int kPollsPerStep = 4;

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string TextOfScreen() {
  std::string out;
  for (std::string row : kit::TextScreenRows()) {
    // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the row
    // becomes empty.
    row.erase(row.find_last_not_of(' ') + 1);
    out += row + "\n";
  }
  return out;
}

ScriptedHost::ScriptedHost(Script script, std::filesystem::path outdir, std::ostream& console, Disk disk)
    : script_(std::move(script)), outdir_(std::move(outdir)), console_(console), disk_(std::move(disk)) {
  if (!outdir_.empty()) {
    const auto path = (outdir_ / "events.jsonl").string();
    eventsFile_ = std::fopen(path.c_str(), "w");
    if (eventsFile_ == nullptr) writeErrors_.push_back(path);
  }
}

ScriptedHost::~ScriptedHost() {
  if (eventsFile_ != nullptr) std::fclose(eventsFile_);
}

kit::MachineFacts ScriptedHost::Facts() noexcept { return script_.machine.facts; }

void ScriptedHost::Event(const std::string& fields) {
  char t[32];
  // Seconds with three decimals: now_ of 9000 units prints "1.500".
  std::snprintf(t, sizeof t, "%.3f", static_cast<double>(now_) / kUnitsPerSecond);
  std::string line = std::string("{\"t\":") + t + ",\"event\":" + fields + "}";
  if (eventsFile_ != nullptr) {
    std::fputs(line.c_str(), eventsFile_);
    std::fputc('\n', eventsFile_);
  }
  events_.push_back(std::move(line));
}

void ScriptedHost::Poll(kit::PollKind kind) {
  ++polls_;
  // Input is applied at mouse polls, and at keyboard reads that follow no
  // mouse poll (the start-up's drain, the wait for a key after a fatal error).
  bool inputAllowed = false;
  // Only mouse and keyboard polls count towards sinceStep_. Other polls still advance waits and
  // may take groups without input.
  if (kind == kit::PollKind::Mouse) {
    inputAllowed = true;
    mouseSinceKey_ = true;
    ++sinceStep_;
  } else if (kind == kit::PollKind::Keyboard) {
    // A keyboard read right after a mouse poll allows no input, so input goes in at mouse polls. A
    // second keyboard read in a row does allow it.
    inputAllowed = !mouseSinceKey_;
    mouseSinceKey_ = false;
    ++sinceStep_;
  }
  if (waiting_) {
    // A wait ends once now_ reaches waitUntil_, whether by these 1 ms steps or because retraces
    // and commands moved the clock meanwhile.
    if (now_ < waitUntil_) now_ += kUnitsPerPoll;
    if (now_ >= waitUntil_) waiting_ = false;
  }
  TakeSteps(inputAllowed);
  // idle_ counts polls only after every group is taken and no wait is left, and TakeSteps resets
  // it. The 201st such poll ends the run.
  if (next_ == script_.groups.size() && !waiting_ && ++idle_ > kIdlePollsBeforeRunningOut) {
    ranOut_ = true;
    Event("\"script-ran-out\"");
    throw kit::ProgramEnd{124};
  }
}

void ScriptedHost::TakeSteps(bool inputAllowed) {
  // One group a poll at most, and each seen by at least four polls before the next.
  if (next_ >= script_.groups.size() || waiting_ || (started_ && sinceStep_ < kPollsPerStep)) return;
  const StepGroup& group = script_.groups[next_];
  for (const Step& s : group.steps)
    if (s.IsInput() && !inputAllowed) return;
  ++next_;
  started_ = true;
  sinceStep_ = 0;
  idle_ = 0;
  // Steps apply in order within one poll, so a shot after a key on the same line shows the screen
  // before the program has read the key.
  for (const Step& s : group.steps) Apply(s);
}

void ScriptedHost::Apply(const Step& s) {
  switch (s.kind) {
    case Step::Wait:
      waiting_ = true;
      waitUntil_ = now_ + s.units;
      break;
    case Step::Move: kit::FeedMouseMotion(s.x, s.y); break;
    case Step::Press:
      // Example: pressing left (1) and then right (2) feeds 3, and releasing left then feeds 2.
      buttons_ |= s.button;
      kit::FeedMouseButtons(buttons_);
      break;
    case Step::Release:
      buttons_ &= ~s.button;
      kit::FeedMouseButtons(buttons_);
      break;
    case Step::Key: kit::FeedKey(s.ascii, s.scan); break;
    case Step::Shot:
    case Step::Text: CaptureScreen(s); break;
  }
}

void ScriptedHost::CaptureScreen(const Step& s) {
  Capture c;
  // A shot taken while the display is in text mode captures the text, written under the shot's
  // file name.
  c.graphics = s.kind == Step::Shot && kit::DisplayIsGraphics();
  const auto path = outdir_.empty() ? std::filesystem::path() : outdir_ / s.file;
  if (c.graphics) {
    const auto px = kit::ScreenPixels();
    const auto dac = kit::ColourTable();
    c.pixels.assign(px.begin(), px.end());
    c.colours.assign(dac.begin(), dac.end());
    if (!path.empty() && !hosts::png::WriteIndexedPng(path.string(), px, kit::kScreenWidth, kit::kScreenHeight, dac))
      writeErrors_.push_back(path.string());
  } else {
    c.text = TextOfScreen();
    if (!path.empty()) {
      std::ofstream out(path, std::ios::binary);
      out << c.text;
      if (!out) writeErrors_.push_back(path.string());
    }
  }
  // A later capture with the same name replaces the earlier one here and overwrites its file.
  captures_[s.file] = std::move(c);
}

void ScriptedHost::WaitRetrace() { now_ += kUnitsPerRetrace; }

std::int32_t ScriptedHost::TimeOfDayHundredths() noexcept {
  // Example: noon is 259200000 units. Adding now_ of 6000 and dividing by 60 gives 4320100
  // hundredths; the modulo wraps times past midnight.
  return static_cast<std::int32_t>(((script_.machine.timeOfDay + now_) / kUnitsPerHundredth) % kHundredthsPerDay);
}

void ScriptedHost::DisplayModeChanged(bool graphics) {
  Event(std::string("\"mode\",\"to\":") + (graphics ? "\"graphics\"" : "\"text\""));
}

void ScriptedHost::Text(const kit::TextEvent& event) noexcept {
  // Only complete lines are written as they arrive; Finish writes what is left.
  if (const std::string lines = transcript_.CompleteLines(event); !lines.empty()) {
    console_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    console_.flush();
  }
}

void ScriptedHost::Tone(int hz, int ticks) noexcept {
  Event("\"beep\",\"hz\":" + std::to_string(hz) + ",\"ticks\":" + std::to_string(ticks));
}

kit::OpenedFile ScriptedHost::OpenForInput(const std::string& name) noexcept {
  if (const auto* memory = std::get_if<kit::MemoryFiles>(&disk_)) return memory->Open(name);
  const auto& folder = std::get<std::filesystem::path>(disk_);
  // An empty folder leaves the name relative to the current directory.
  return hosts::posix::OpenInputFile(folder.empty() ? name : (folder / name).string());
}

kit::CommandOutcome ScriptedHost::RunCommand(std::string_view line) {
  Event("\"command\",\"line\":" + Quote(line));
  switch (script_.machine.interpreter) {
    case Interpreter::Missing: return kit::CommandOutcome::NotStarted;
    case Interpreter::NoMemory: return kit::CommandOutcome::NoMemory;
    case Interpreter::Ok: break;
  }
  // Only a command that ran moves the clock, by the script's flight time. A missing interpreter or
  // one without memory takes no time.
  now_ += script_.machine.flight;
  return kit::CommandOutcome::Ran;
}

void ScriptedHost::Note(const kit::KitNote& note) noexcept {
  if (note.kind == kit::KitNote::PcxInfo)
    Event("\"pcx\",\"file\":" + Quote(note.file) + ",\"status\":" + std::to_string(note.value));
  else Event("\"fade\",\"speed\":" + std::to_string(note.value));
}

void ScriptedHost::Finish(int status) {
  // After a run-out no captures are added and no exit event is logged, but the transcript's rest
  // is still written.
  if (!ranOut_) {
    // The steps left are not applied, but captures still show the final screens.
    for (; next_ < script_.groups.size(); ++next_)
      for (const Step& s : script_.groups[next_].steps)
        if (s.kind == Step::Shot || s.kind == Step::Text) CaptureScreen(s);
    Event("\"exit\",\"status\":" + std::to_string(status));
  }
  console_ << transcript_.Rest();
  console_.flush();
  if (eventsFile_ != nullptr) std::fflush(eventsFile_);
}

}  // namespace hosts::scripted
