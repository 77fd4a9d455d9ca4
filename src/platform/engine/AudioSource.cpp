/*
 * Keeps the playing state that a mixer reads; nothing here makes a sound.
 */
#include "platform/engine/AudioSource.h"

#include "platform/core/Schema.h"

namespace engine {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source cannot play
  playing_ = true;
  // Calling this on a source that is already playing restarts it from the beginning and counts as
  // another start.
  playhead = 0;
  ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Describe(Schema<AudioSource>& s) {
  s.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

TRUCK_REGISTER(AudioSource)

}  // namespace engine
