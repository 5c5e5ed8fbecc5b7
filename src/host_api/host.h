// The host interface: everything the kit needs from the outside world, and
// what each call may do. A host only moves things across (pixels, text,
// input, time, sound, child processes, hardware facts); all behaviour stays
// in the kit above it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kit {

// The PC's system timer, whose ticks measure a tone's length.
constexpr double kTimerTicksPerSecond = 18.2;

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
  int processor = 486;  // DetectProcessor's answer
  int chip = 16;        // adapter family code the probe finds (1..20, else none)
  int videoMemoryKb = 1024;
  MouseDriverFacts mouse;
  int startMode = 3;  // BIOS video mode at power-on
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

// A file the host opened for input; closed when it is destroyed.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Its length in bytes; -1 when it has none (a pipe, a device).
  virtual std::int64_t Length() const = 0;
  // One read at the current position: whatever comes at once, 0 at the end
  // of the file, -1 on a read error.
  virtual std::int64_t Read(std::span<std::uint8_t> out) = 0;
  // Moves the position to `offset` bytes from the start; whether it could.
  virtual bool Seek(std::int64_t offset) = 0;
};

// What opening a file gave: the file, or the run-time error number that
// says why not (error_numbers.h): 53 file not found, 70 permission denied,
// 75 path/file access error (a folder, anything else).
struct OpenedFile {
  std::unique_ptr<InputFile> file;
  int error = 0;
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
  int value = 0;            // PcxInfo: status; Fade: speed
};

// How the program ends other than by returning. Both unwind to RunProgram,
// so that each host gets its terminal and window back in one place.
//
// The end with an exit status: a fatal run-time error, and a host's own
// ends (a signal, a window that cannot be opened, a script that ran out).
// A host throws it only from the calls below that say they may end the
// program.
struct ProgramEnd {
  int status;
};

// The player asked to close the program (FeedQuitRequest): thrown by the
// kit from its next poll, never by a host. RunProgram runs the normal
// shutdown for it.
struct QuitRequested {};

// The outside world, as the kit sees it. Calls marked noexcept must not
// throw; the others may end the program with ProgramEnd and nothing else.
class Host {
 public:
  virtual ~Host() = default;

  // The hardware the probes find; read once, at Attach.
  virtual MachineFacts Facts() noexcept = 0;

  // Delivers pending input through the Feed* calls (feed.h). Called at
  // every mouse, keyboard and clock poll; a host that idles does it here.
  // May end the program (a signal; a script that ran out).
  virtual void Poll(PollKind kind) = 0;

  // Blocks until the end of the next vertical retrace. May end the program.
  virtual void WaitRetrace() = 0;

  // Time of day in hundredths of a second since midnight (0..8639999).
  virtual std::int32_t TimeOfDayHundredths() noexcept = 0;

  // The display switched between text (false) and graphics (true). May end
  // the program (a window that cannot be opened).
  virtual void DisplayModeChanged(bool graphics) = 0;

  // The text screen changed; plain_transcript.h turns the changes into plain
  // lines, as every host writes them to a console that is no screen.
  virtual void Text(const TextEvent& event) noexcept = 0;

  // A tone on the speaker, for a number of timer ticks; returns at once.
  virtual void Tone(int hz, int ticks) noexcept = 0;

  // Opens one of the program's files for input, by the name the program
  // gives; the host decides where its files are. A file that cannot be
  // opened is an error number in the answer (error_numbers.h).
  virtual OpenedFile OpenForInput(const std::string& name) noexcept = 0;

  // Runs a command line through the platform's command interpreter (on the
  // real machine /bin/sh -c LINE) and waits until it ends. May end the
  // program (a signal while the command runs).
  virtual CommandOutcome RunCommand(std::string_view line) = 0;

  // Something the kit did that a recorder may log.
  virtual void Note(const KitNote&) noexcept {}
};

}  // namespace kit
