// The scripted PC: a simulated machine with a virtual clock, driven by a
// script, recording what the program does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "host_api/host.h"
#include "host_api/memory_files.h"
#include "host_api/plain_transcript.h"
#include "hosts/scripted/script.h"

namespace hosts::scripted {

// A screen as a `shot` or `text` step captured it.
struct Capture {
  bool graphics = false;
  std::vector<std::uint8_t> pixels;   // 640x480 indices, graphics only
  std::vector<std::uint8_t> colours;  // 768 6-bit components, graphics only
  std::string text;                   // 25 lines, trailing blanks removed
};

// The 80x25 text screen as a `text` step writes it: 25 lines, trailing
// blanks removed.
std::string TextOfScreen();

// The scripted PC's disk: a folder of the real machine, whose files the
// program names relative to it (an empty path is the current directory),
// or files held in memory and nothing else.
using Disk = std::variant<std::filesystem::path, kit::MemoryFiles>;

class ScriptedHost final : public kit::Host {
 public:
  // Captures and events.jsonl go into `outdir` when it is not empty; the
  // program's text output goes to `console`; its files come from `disk`.
  ScriptedHost(Script script, std::filesystem::path outdir, std::ostream& console, Disk disk = {});
  ~ScriptedHost() override;

  kit::MachineFacts Facts() noexcept override;
  void Poll(kit::PollKind kind) override;
  void WaitRetrace() override;
  std::int32_t TimeOfDayHundredths() noexcept override;
  void DisplayModeChanged(bool graphics) override;
  void Text(const kit::TextEvent& event) noexcept override;
  void Tone(int hz, int ticks) noexcept override;
  kit::OpenedFile OpenForInput(const std::string& name) noexcept override;
  kit::CommandOutcome RunCommand(std::string_view line) override;
  void Note(const kit::KitNote& note) noexcept override;

  // After the program has ended: writes the captures still to come and the
  // exit event. `status` is the program's exit status.
  void Finish(int status);

  bool RanOut() const { return ranOut_; }
  std::int64_t Now() const { return now_; }
  const std::vector<std::string>& Events() const { return events_; }
  const std::map<std::string, Capture>& Captures() const { return captures_; }
  // Polls made so far (mouse, keyboard and clock).
  std::uint64_t Polls() const { return polls_; }
  // Files that could not be written.
  const std::vector<std::string>& WriteErrors() const { return writeErrors_; }

  // When the script has been taken whole, this many more polls without the
  // program ending mean it is waiting for input that will never come.
  static constexpr int kIdlePollsBeforeRunningOut = 200;

 private:
  void TakeSteps(bool inputAllowed);
  void Apply(const Step& step);
  void CaptureScreen(const Step& step);
  void Event(const std::string& json);

  Script script_;
  std::filesystem::path outdir_;
  std::ostream& console_;
  Disk disk_;
  kit::PlainTranscript transcript_;

  std::int64_t now_ = 0;  // units since power-on
  std::size_t next_ = 0;  // next step group
  bool started_ = false;  // a group has been taken
  bool waiting_ = false;
  std::int64_t waitUntil_ = 0;
  int sinceStep_ = 0;  // mouse polls and keyboard reads since the last group
  int idle_ = 0;
  bool mouseSinceKey_ = false;
  int buttons_ = 0;  // mouse buttons held
  bool ranOut_ = false;
  std::uint64_t polls_ = 0;

  std::vector<std::string> events_;
  std::map<std::string, Capture> captures_;
  std::vector<std::string> writeErrors_;
  std::FILE* eventsFile_ = nullptr;
};

}  // namespace hosts::scripted
