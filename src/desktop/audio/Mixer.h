#pragma once
// Our own mixer on an SDL audio device: a fixed set of voices, each playing one
// clip at its volume and pitch (pitch is the playback rate, resampled
// linearly), looping or once. The game thread changes the voices once a frame
// through Exchange, under the device's lock; the device's thread does the rest.
// Without a sound device the game goes on silently.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Expected.h"

namespace desktop {

inline constexpr int kSampleRate = 44100;

// A mono clip at kSampleRate, samples from -1 to 1.
struct Clip {
  std::vector<float> samples;
  double seconds() const { return double(samples.size()) / kSampleRate; }
};

class Mixer {
 public:
  static constexpr int kVoices = 32;

  struct VoiceControl {
    const Clip* clip = nullptr;
    float volume = 0;  // master volume included
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    uint32_t generation = 0;  // a new value starts the clip again from its beginning
  };
  struct VoiceReport {
    double seconds = 0;     // play position
    bool finished = false;  // a one-shot reached its end
    uint32_t generation = 0;
  };

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default device, or says why there is none.
  engine::Expected<void> Open();
  // Stops the device (its thread reads the clips: close it before they go).
  void Close();
  // For a game that is ending: silences the device and lets go of it without
  // closing it. Once this returns the callback never runs again (the pause
  // waits for the device's lock), so the clips may go; the device plays
  // silence until the process ends and takes it away. Closing it would wait
  // for its thread to play out two buffers more (SDL's drain, some 50 ms at
  // 1024 samples) that nobody is left to hear.
  void LeaveToProcessEnd();
  // The open device, 0 if none (tests).
  SDL_AudioDeviceID device() const { return device_; }
  // Hands the voices' new settings to the device and reads back where they are.
  void Exchange(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports);
  // Mixes `frames` stereo frames of 16-bit samples (the device's callback; tests).
  void Render(int16_t* out, int frames);

 private:
  struct Voice {
    VoiceControl control;
    double position = 0;  // in samples of the clip
    bool finished = false;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Apply(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports);

  std::array<Voice, kVoices> voices_{};
  std::vector<float> scratch_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace desktop
