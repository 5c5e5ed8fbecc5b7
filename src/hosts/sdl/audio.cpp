/*
 * Plays the host's speaker tones on an SDL audio device as a square wave. Open starts the audio
 * subsystem and the device once, and after a failure it remembers that, so later tones stay silent
 * without retrying. Tone sets the pitch and duration under the device lock, and Fill, called on
 * SDL's audio thread, reads them. Close releases the device and the subsystem.
 */
#include "hosts/sdl/audio.h"

#include <cmath>
#include <cstdint>

#include "host_api/host.h"

namespace hosts::sdl {

namespace {
constexpr std::int16_t kLevel = 6000;  // well below full scale: a speaker, not an alarm
}  // namespace

bool Speaker::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Speaker::Fill;
  want.userdata = this;
  // SDL converts to whatever the device needs, so the tone is made in one format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    unavailable_ = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::Tone(int hz, int ticks) {
  if (hz <= 0 || ticks <= 0 || !Open()) return;
  SDL_LockAudioDevice(device_);
  // A new tone replaces any still playing and restarts its phase. step_ is the fraction of a cycle
  // that each sample advances.
  step_ = static_cast<double>(hz) / kRate;
  remaining_ = std::lround(ticks / kit::kTimerTicksPerSecond * kRate);
  phase_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void Speaker::Fill(void* self, Uint8* stream, int len) {
  auto& s = *static_cast<Speaker*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int n = len / static_cast<int>(sizeof(std::int16_t));
  for (int i = 0; i < n; ++i) {
    if (s.remaining_ <= 0) {
      out[i] = 0;
      continue;
    }
    // The first half of each cycle is high and the second half low. Once remaining_ reaches zero,
    // Fill writes silence.
    out[i] = s.phase_ < 0.5 ? kLevel : static_cast<std::int16_t>(-kLevel);
    s.phase_ += s.step_;
    if (s.phase_ >= 1) s.phase_ -= 1;
    --s.remaining_;
  }
}

void Speaker::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace hosts::sdl
