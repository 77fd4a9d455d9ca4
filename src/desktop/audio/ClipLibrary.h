#pragma once
// The game's sounds, synthesised in code when the game starts (no sound
// files): the engine hum, the button click, the obstacle hit, the menu and
// gameplay music, the completion chime and fireworks. Synthesis runs on a
// thread of its own so the first frame does not wait for the music; a clip
// plays once the library is ready.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/audio/Mixer.h"

namespace desktop {

class ClipLibrary {
 public:
  // Starts synthesising in the background.
  void StartSynthesis();
  // Synthesises on this thread (tests, benchmarks).
  void SynthesiseNow();
  ~ClipLibrary();

  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The clip a sound source names (its own name or a known alias); nullptr when
  // none, or while not ready.
  const Clip* Find(std::string_view name) const;
  // The names of all clips.
  std::vector<std::string_view> names() const;

 private:
  void Build();
  std::vector<std::pair<std::string, Clip>> clips_;
  std::atomic<bool> ready_{false};
  std::thread worker_;
};

// The generators, exposed for tests.
namespace synth {
Clip EngineHum();
Clip Click();
Clip Hit();
Clip MenuMusic();
Clip GameplayMusic();
Clip CompletionChime();
Clip Fireworks();
// The engine hum's fundamental at pitch 1, in hertz.
inline constexpr double kEngineHz = double(kSampleRate) / 800.0;
}  // namespace synth

}  // namespace desktop
