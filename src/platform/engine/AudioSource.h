#pragma once
// A sound source. The desktop mixer plays the sources that are playing, at their
// volume and pitch times the world's master volume; the headless runtime keeps
// their state. Disabling a source stops it; enabling one with playOnAwake set
// starts it (that is how level scripts "switch a sound on").

#include <string>

#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
  TRUCK_COMPONENT(AudioSource)
 public:
  std::string clip;  // name of a sound the mixer knows ("click", "engine", "music_menu", ...)
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // How many times the source has started playing (tests count clicks).
  int playCount() const { return playCount_; }
  // Seconds since it last started, on the mixer's clock; set by the mixer.
  double playhead = 0;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Schema<AudioSource>& s);

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace engine
