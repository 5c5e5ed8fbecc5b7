// The host interface: everything the kit needs from the outside world.
// A host only moves things across (pixels, text, input, time, sound, child
// processes, hardware facts); all behaviour stays in the kit above it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The mouse driver as the hardware has it.
struct MouseDriverFacts {
  bool present = true;
  int buttons = 2;
  int major = 8;
  int minor = 20;
  int type = 4;  // 1 bus, 2 serial, 3 InPort, 4 PS/2, 5 HP
  int irq = 0;
};

// What the kit's probes find on this machine.
struct MachineFacts {
  int processor = 486;      // DetectProcessor's answer
  int chip = 16;            // adapter family code the probe finds (1..20, else none)
  int videoMemoryKb = 1024;
  MouseDriverFacts mouse;
  int startMode = 3;        // BIOS video mode at power-on
  bool stdinRedirected = true;
  bool stdoutRedirected = true;
};

// Which kind of poll the program is making; input arrives at polls.
enum class PollKind { Mouse, Keyboard, Clock };

enum class CommandOutcome {
  Ran,         // the interpreter ran (whatever the command itself did)
  NoMemory,    // the interpreter could not be started for lack of memory
  NotStarted,  // the interpreter could not be started for any other reason
};

// A change of the text screen, in the order the program makes them.
// Rows and columns count from 1. NewLine and Wrap give where the cursor went;
// Scroll moved every row up by one.
struct TextEvent {
  enum Kind { Clear, Write, NewLine, Wrap, Scroll } kind;
  int row = 0;
  int col = 0;
  std::string_view text{};  // Write only: characters that land on one row
};

// Things the kit did that a recorder may want to log.
struct KitNote {
  enum Kind { PcxInfo, Fade } kind;
  std::string_view file{};  // PcxInfo
  int value = 0;          // PcxInfo: status; Fade: speed
};

class Host {
 public:
  virtual ~Host() = default;

  virtual MachineFacts Facts() = 0;

  // Deliver pending input through FeedMouseMotion/FeedMouseButtons/FeedKey
  // (host_input.h). Called at every mouse, keyboard and clock poll.
  virtual void Poll(PollKind kind) = 0;

  // Block until the end of the next vertical retrace.
  virtual void WaitRetrace() = 0;

  // Time of day in hundredths of a second since midnight (0..8639999).
  virtual std::int32_t TimeOfDayHundredths() = 0;

  // The display switched between text (false) and graphics (true).
  virtual void DisplayModeChanged(bool graphics) = 0;

  // The text screen changed; see console_render.h for the shared renderers.
  virtual void Text(const TextEvent& event) = 0;

  // A tone on the speaker, for a number of 18.2 Hz timer ticks; must not block.
  virtual void Tone(int hz, int ticks) = 0;

  // Run a command through the command interpreter and wait until it ends.
  // argv[0] is the interpreter; `line` is the command as the program gave it.
  virtual CommandOutcome RunCommand(std::string_view line, const std::vector<std::string>& argv) = 0;

  virtual void Note(const KitNote&) {}
};

}  // namespace kit
