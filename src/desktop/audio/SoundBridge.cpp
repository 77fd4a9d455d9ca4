/*
 * Each Sync marks the slots whose sources still play, fills in their controls, frees the unmarked
 * slots, and then trades controls for reports with the mixer. Slot i, control i and report i all
 * belong to mixer voice i. Positions and finished one-shots flow back to the sources from the
 * reports.
 */
#include "desktop/audio/SoundBridge.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace desktop {

int SoundBridge::SlotFor(engine::AudioSource& source) {
  int free = -1;
  for (int i = 0; i < Mixer::kVoices; ++i) {
    if (slots_[size_t(i)].source.get() == &source) return i;
    if (free < 0 && !slots_[size_t(i)].source) free = i;
  }
  if (free < 0) return -1;  // every voice busy: this one stays silent
  // Starting one play behind makes Sync see a new play at once: a source with play count 3 is
  // stored as 2, so it gets a fresh generation even if the voice last played the same clip.
  slots_[size_t(free)] = {&source, source.playCount() - 1, false};
  return free;
}

void SoundBridge::WarnUnknown(engine::World& world, const std::string& clip) {
  if (std::find(warned_.begin(), warned_.end(), clip) != warned_.end()) return;
  warned_.push_back(clip);
  world.log().Write("Sound: no clip named \"" + clip + "\"; that source stays silent");
}

void SoundBridge::Sync(engine::World& world) {
  for (Slot& s : slots_) s.seen = false;
  const float master = world.masterVolume();
  world.ForEachComponent<engine::AudioSource>([&](engine::AudioSource& source) {
    if (!source.isPlaying() || !source.isActiveAndEnabled()) return;
    int i = SlotFor(source);
    if (i < 0) return;
    Slot& slot = slots_[size_t(i)];
    Mixer::VoiceControl& c = controls_[size_t(i)];
    slot.seen = true;
    if (slot.playCount != source.playCount()) {
      slot.playCount = source.playCount();
      c.generation = nextGeneration_++;
    }
    // This may synthesise the clip, so it runs before Exchange, outside the device's lock. An
    // unknown name gives null, which the mixer skips, though the source still holds its slot.
    c.clip = clips_.Find(source.clip);
    if (!c.clip) WarnUnknown(world, source.clip);
    c.volume = std::max(0.0f, source.volume) * master;
    c.pitch = source.pitch;
    c.loop = source.loop;
    c.playing = true;
  });
  // Slots are freed only after the walk, so a source refused because all were taken can get one at
  // the next Sync at the earliest.
  for (int i = 0; i < Mixer::kVoices; ++i)
    if (!slots_[size_t(i)].seen) {
      slots_[size_t(i)].source.reset();
      controls_[size_t(i)].playing = false;
    }
  mixer_.Exchange(controls_, reports_);
  for (int i = 0; i < Mixer::kVoices; ++i) {
    Slot& slot = slots_[size_t(i)];
    engine::AudioSource* source = slot.source.get();
    if (!source) continue;
    const Mixer::VoiceReport& r = reports_[size_t(i)];
    if (r.generation != controls_[size_t(i)].generation) continue;
    source->playhead = r.seconds;
    if (r.finished && !source->loop) {
      source->Stop();
      slot.source.reset();
      controls_[size_t(i)].playing = false;
    }
  }
}

int SoundBridge::voicesInUse() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return bool(s.source); }));
}

}  // namespace desktop
