/*
 * Mixes the voices into 16-bit stereo inside SDL's audio callback, while the game thread hands
 * over settings and reads back positions through Exchange. Both sides touch voices_, so with a
 * device open Exchange takes the lock that SDL also holds around the callback. With no device the
 * settings are still applied, but positions move only when Render is called directly.
 */
#include "desktop/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Mixer::~Mixer() { Close(); }

void Mixer::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void Mixer::LeaveToProcessEnd() {
  if (device_) SDL_PauseAudioDevice(device_, 1);
  // With the handle zeroed, the destructor's Close does nothing, so it cannot bring back the wait
  // avoided here.
  device_ = 0;
}

engine::Expected<void> Mixer::Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return engine::Unexpected(SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Mixer::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No format changes allowed: SDL converts for the hardware, and the disk
  // driver's file is always 16-bit stereo at our rate (the tests read it).
  scratch_.assign(size_t(want.samples) * 8, 0.0f);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) return engine::Unexpected(SDL_GetError());
  // SDL opens a device paused; the callback starts from here, when scratch_ already has its size.
  SDL_PauseAudioDevice(device_, 0);
  return {};
}

void Mixer::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<Mixer*>(self)->Render(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

void Mixer::Render(int16_t* out, int frames) {
  if (scratch_.size() < size_t(frames)) scratch_.resize(size_t(frames));
  std::fill(scratch_.begin(), scratch_.begin() + frames, 0.0f);
  for (Voice& v : voices_) {
    const VoiceControl& c = v.control;
    // A skipped voice keeps its position, so a paused or muted one later resumes where it was,
    // unless its clip or generation changes.
    if (!c.playing || v.finished || !c.clip || c.clip->samples.empty() || c.volume <= 0) continue;
    const std::vector<float>& s = c.clip->samples;
    const double length = double(s.size());
    // The lower bound keeps the position moving forward even for a zero or negative pitch.
    const double rate = std::clamp(double(c.pitch), 0.05, 4.0);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!c.loop) {
          v.finished = true;
          break;
        }
        // Keeping the overshoot holds the loop in time: position 102 in a 100-sample clip wraps to
        // 2, not 0.
        v.position = std::fmod(v.position, length);
      }
      size_t k = size_t(v.position);
      float t = float(v.position - double(k));
      float next = s[k + 1 < s.size() ? k + 1 : (c.loop ? 0 : k)];
      scratch_[size_t(i)] += (s[k] + (next - s[k]) * t) * c.volume;
      v.position += rate;
    }
  }
  for (int i = 0; i < frames; ++i) {
    // A gentle limiter: sums of loud voices bend instead of clipping hard.
    float x = scratch_[size_t(i)] * 0.8f;
    // A sum of 1.0 gives x = 0.8 and y = 0.8 / 1.2, about 0.67; sums beyond about 1.67 reach the
    // clamp.
    float y = x / (1.0f + 0.25f * std::fabs(x));
    auto sample = int16_t(std::clamp(y, -1.0f, 1.0f) * 32767.0f);
    out[2 * i] = sample;
    out[2 * i + 1] = sample;
  }
}

void Mixer::Apply(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports) {
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[size_t(i)];
    const VoiceControl& c = controls[size_t(i)];
    // Must be compared before v.control is overwritten below, or no restart would be noticed.
    if (c.generation != v.control.generation || c.clip != v.control.clip) {
      v.position = 0;
      v.finished = false;
    }
    v.control = c;
    reports[size_t(i)] = {v.position / kSampleRate, v.finished, c.generation};
  }
}

void Mixer::Exchange(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports) {
  if (!device_) {
    Apply(controls, reports);
    return;
  }
  SDL_LockAudioDevice(device_);
  Apply(controls, reports);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace desktop
