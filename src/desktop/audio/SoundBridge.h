#pragma once
// Connects the game's sound sources to the mixer's voices once a frame: a
// source that plays gets a voice (from its start again each time it is played
// anew), follows its volume, pitch and loop flag times the master volume, and
// lets go of the voice when it stops, is disabled or destroyed. A one-shot that
// has played to its end stops its source, as a phone's player does.

#include <array>
#include <string>
#include <vector>

#include "desktop/audio/ClipLibrary.h"
#include "desktop/audio/Mixer.h"
#include "platform/engine/AudioSource.h"
#include "platform/core/Ref.h"

namespace engine {
class World;
}

namespace desktop {

class SoundBridge {
 public:
  SoundBridge(Mixer& mixer, ClipLibrary& clips) : mixer_(mixer), clips_(clips) {}
  void Sync(engine::World& world);
  // Voices in use after the last Sync.
  int voicesInUse() const;

 private:
  struct Slot {
    engine::Ref<engine::AudioSource> source;
    int playCount = 0;
    bool seen = false;
  };
  int SlotFor(engine::AudioSource& source);
  void WarnUnknown(engine::World& world, const std::string& clip);

  Mixer& mixer_;
  ClipLibrary& clips_;
  std::array<Slot, Mixer::kVoices> slots_;
  std::array<Mixer::VoiceControl, Mixer::kVoices> controls_{};
  std::array<Mixer::VoiceReport, Mixer::kVoices> reports_{};
  uint32_t nextGeneration_ = 1;
  std::vector<std::string> warned_;
};

}  // namespace desktop
