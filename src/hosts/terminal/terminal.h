// The terminal as the PC's text screen and keyboard.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "host_api/host.h"
#include "host_api/plain_transcript.h"
#include "hosts/terminal/key_decoder.h"
#include "hosts/terminal/screen_renderer.h"

namespace hosts::terminal {

class Terminal {
 public:
  Terminal();
  ~Terminal() { Restore(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Whether keys are read from a terminal and the text goes to one. A
  // program started in the background has neither: it writes plain lines
  // and leaves the terminal to the shell.
  bool InputIsTerminal() const { return inTty_ && owned_; }
  bool OutputIsTerminal() const { return outTty_ && owned_; }

  // Writes the change of the text screen: on a terminal at once, drawn where
  // the PC showed it when the terminal can do that; otherwise, and to a pipe
  // or file, as plain lines, each as it ends.
  void Text(const kit::TextEvent& event);

  // Feeds the keys typed at the terminal into the kit; true if there were
  // any. `now` is in seconds on a steady clock.
  bool ReadKeys(double now);
  // The descriptor to wait on for typed keys, or -1; and when a held Esc is
  // due, so that a wait ends then.
  int KeyFd() const { return Reading() ? 0 : -1; }
  std::optional<double> KeyDue() const { return keys_.EscDue(); }

  // A child program gets the terminal as it was found, and back afterwards.
  void Lend();
  void TakeBack();

  // The stop key: the terminal goes back to the player's settings, the
  // program stops, and when continued takes the terminal again.
  void Stop();
  // Continued by the shell (in the foreground or not).
  void Continued();
  // The terminal's size changed.
  void Resized();

  // Ends an unfinished line and leaves the terminal as it was found.
  void Restore();

 private:
  void Write(const std::string& bytes);
  void KeysMode();
  void PlayersMode();
  bool Foreground() const;
  bool Reading() const { return keysMode_ && !background_; }
  Rendering Fitting() const;
  // Draws the screen for the terminal's present size, or goes on in plain
  // lines when it does not fit.
  void Fit();
  void Redraw();

  bool inTty_ = false;
  bool outTty_ = false;
  bool owned_ = false;       // a terminal whose foreground the program had at start
  bool keysMode_ = false;    // the program's settings are in force
  bool lent_ = false;        // a child program has the terminal
  bool background_ = false;  // sent into the background after a stop
  bool suspended_ = false;   // the player's settings were put back for a stop
  bool restored_ = false;
  termios found_{};
  Rendering rendering_ = Rendering::Plain;
  ScreenRenderer screen_;
  kit::PlainTranscript transcript_;
  TerminalKeyDecoder keys_;
};

}  // namespace hosts::terminal
