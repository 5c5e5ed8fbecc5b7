// The terminal as the PC's text screen and keyboard.
#pragma once

#include <termios.h>

#include <string>

#include "hosts/sdl/input.h"
#include "platform/console_render.h"
#include "platform/host.h"

namespace korvel {

class Terminal {
 public:
  Terminal();
  ~Terminal() { Restore(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool InputIsTerminal() const { return inTty_; }
  bool OutputIsTerminal() const { return outTty_; }

  // Writes the change of the text screen: on a terminal at once, with its
  // control sequences; to a pipe or file as plain lines, each as it ends.
  void Text(const kit::TextEvent& event);

  // Feeds the keys typed at the terminal into the kit; true if there were any.
  bool ReadKeys();
  // The descriptor to wait on for typed keys, or -1.
  int KeyFd() const { return inTty_ ? 0 : -1; }

  // A child program gets the terminal as it was found, and back afterwards.
  void Lend();
  void TakeBack();

  // Ends an unfinished line and leaves the terminal as it was found.
  void Restore();

 private:
  void Write(const std::string& bytes);
  void KeysMode();

  bool inTty_ = false;
  bool outTty_ = false;
  bool modeChanged_ = false;
  bool restored_ = false;
  termios found_{};
  kit::TerminalRenderer renderer_;
  kit::PlainTranscript transcript_;
  TerminalKeyDecoder keys_;
};

}  // namespace korvel
