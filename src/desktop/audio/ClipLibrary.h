#pragma once
// The game's sounds, synthesised in code (no sound files): the engine hum,
// the button click, the obstacle hit, the menu and gameplay music, the
// completion chime and fireworks. A clip is made the first time it is asked
// for; the window also makes one clip not yet made at each frame, so that by
// the time a scene plays its music, it is there. Making a clip takes a few
// milliseconds at most (bench/README.md), on the thread that asks: there is no
// thread to wait for at start or at exit, and the browser, which has none,
// makes them the same way.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/audio/Mixer.h"

namespace desktop {

class ClipLibrary {
 public:
  ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The clip a sound source names (its own name or a known alias), made now
  // if it was not yet; nullptr when there is none of that name. The clip stays
  // where it is for the library's life (the mixer plays from it).
  const Clip* Find(std::string_view name);
  // Makes one clip that is not made yet; false when every clip is.
  bool MakeNext();
  // Makes every clip now (tests, benchmarks).
  void MakeAll();
  // How many clips are made.
  size_t made() const;
  // The names of all clips.
  std::vector<std::string_view> names() const;

 private:
  struct Entry {
    std::string_view name;
    Clip (*make)();
    std::optional<Clip> clip = std::nullopt;
  };
  static const Clip& Made(Entry& entry);
  std::array<Entry, 8> clips_;
};

// The generators, exposed for tests.
namespace synth {
Clip EngineHum();
Clip Click();
Clip Hit();
Clip Crash();
Clip MenuMusic();
Clip GameplayMusic();
Clip CompletionChime();
Clip Fireworks();
// The engine hum's fundamental at pitch 1, in hertz.
inline constexpr double kEngineHz = double(kSampleRate) / 800.0;
}  // namespace synth

}  // namespace desktop
