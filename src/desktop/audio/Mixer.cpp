/*
 * Mixes the voices into one mono sum and writes it to both channels of interleaved 16-bit output.
 * Render moves each voice's position; Exchange brings in new controls and takes out reports, under
 * the device's lock when there is a device.
 */
#include "desktop/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// Room for a device's usual buffers, so that its thread does not allocate.
Mixer::Mixer() : scratch_(8192, 0.0f) {}

void Mixer::Render(int16_t* out, int frames) {
  if (scratch_.size() < size_t(frames)) scratch_.resize(size_t(frames));
  std::fill(scratch_.begin(), scratch_.begin() + frames, 0.0f);
  for (Voice& v : voices_) {
    const VoiceControl& c = v.control;
    // A voice skipped here keeps its position, so a paused or muted one resumes where it stopped.
    if (!c.playing || v.finished || !c.clip || c.clip->samples.empty() || c.volume <= 0) continue;
    const std::vector<float>& s = c.clip->samples;
    const double length = double(s.size());
    const double rate = std::clamp(double(c.pitch), 0.05, 4.0);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!c.loop) {
          v.finished = true;
          break;
        }
        v.position = std::fmod(v.position, length);
      }
      size_t k = size_t(v.position);
      float t = float(v.position - double(k));
      // Position 2.25 mixes three quarters of sample 2 with a quarter of sample 3. After the last
      // sample a loop blends into its first; otherwise the last repeats.
      float next = s[k + 1 < s.size() ? k + 1 : (c.loop ? 0 : k)];
      scratch_[size_t(i)] += (s[k] + (next - s[k]) * t) * c.volume;
      v.position += rate;
    }
  }
  for (int i = 0; i < frames; ++i) {
    // A gentle limiter: sums of loud voices bend instead of clipping hard.
    float x = scratch_[size_t(i)] * 0.8f;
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
    // Compared before the controls are overwritten: a new generation restarts even the same clip,
    // while a changed volume or pitch leaves the position alone.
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
  device_->Lock();
  Apply(controls, reports);
  device_->Unlock();
}

}  // namespace desktop
