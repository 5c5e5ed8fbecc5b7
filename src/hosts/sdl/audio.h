// The PC speaker: square-wave tones through SDL audio.
#pragma once

#include <SDL.h>

namespace hosts::sdl {

class Speaker {
 public:
  Speaker() = default;
  ~Speaker() { Close(); }
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Starts a tone of `hz` for ticks/18.2 s, replacing one still playing, and
  // returns at once. Without a sound device the tone is not heard.
  void Tone(int hz, int ticks);
  void Close();

  // The format the device is opened with.
  static constexpr int kRate = 44100;

 private:
  bool Open();
  static void Fill(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  // Written under the device lock, read by the audio thread.
  double phase_ = 0;    // 0..1 through the current period
  double step_ = 0;     // periods a sample
  long remaining_ = 0;  // samples of the tone still to play
};

}  // namespace hosts::sdl
