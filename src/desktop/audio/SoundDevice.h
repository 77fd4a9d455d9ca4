#pragma once
// The mixer on SDL's audio device: the device's thread asks the mixer for each
// buffer it plays, under the device's lock. Without a sound device the game
// goes on silently.

#include <SDL.h>

#include "desktop/audio/Mixer.h"
#include "platform/core/Expected.h"

namespace desktop {

class SoundDevice final : public AudioDeviceLock {
 public:
  explicit SoundDevice(Mixer& mixer) : mixer_(mixer) {}
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the default device and plays the mixer through it, or says why
  // there is none.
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
  SDL_AudioDeviceID id() const { return id_; }

  void Lock() override { SDL_LockAudioDevice(id_); }
  void Unlock() override { SDL_UnlockAudioDevice(id_); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void LetGo();

  Mixer& mixer_;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace desktop
