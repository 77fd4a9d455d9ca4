#pragma once
// Our own mixer: a fixed set of voices, each playing one clip at its volume
// and pitch (pitch is the playback rate, resampled linearly), looping or once.
// The game thread changes the voices once a frame through Exchange; a sound
// device (SoundDevice.h) calls Render from a thread of its own, holding its
// lock, which Exchange takes too. The mixer itself knows no device, so the
// tests can play the device's part with a thread of their own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

inline constexpr int kSampleRate = 44100;

// A mono clip at kSampleRate, samples from -1 to 1.
struct Clip {
  std::vector<float> samples;
  double seconds() const { return double(samples.size()) / kSampleRate; }
};

// What keeps a sound device's thread out of Render while the game thread
// changes the voices: the device's own lock, which the device holds around
// every Render it asks for.
class AudioDeviceLock {
 public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

 protected:
  ~AudioDeviceLock() = default;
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

  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The device whose thread calls Render from now on (nullptr: none, and
  // Render is called on the game's thread, as tests do).
  void PlayThrough(AudioDeviceLock* device) { device_ = device; }
  // Hands the voices' new settings to the device and reads back where they are.
  void Exchange(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports);
  // Mixes `frames` stereo frames of 16-bit samples (the device's thread, with
  // its lock held; tests).
  void Render(int16_t* out, int frames);

 private:
  struct Voice {
    VoiceControl control;
    double position = 0;  // in samples of the clip
    bool finished = false;
  };
  void Apply(const std::array<VoiceControl, kVoices>& controls, std::array<VoiceReport, kVoices>& reports);

  std::array<Voice, kVoices> voices_{};
  std::vector<float> scratch_;
  AudioDeviceLock* device_ = nullptr;
};

}  // namespace desktop
