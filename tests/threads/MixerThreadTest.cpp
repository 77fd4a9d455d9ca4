// The mixer between the game's thread and a sound device's: a device thread of
// the test's own asks for buffer after buffer under its lock, as SDL's does,
// while the game's thread plays, restarts and stops sources and changes the
// master volume every frame. Under the thread sanitizer (this folder's tests
// run under it) every hand-over between the two is checked; what the device
// heard is checked here.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/audio/ClipLibrary.h"
#include "desktop/audio/Mixer.h"
#include "desktop/audio/SoundBridge.h"
#include "platform/engine/AudioSource.h"
#include "support/TestWorld.h"

namespace {

using desktop::Mixer;

// A sound device without sound: its thread renders `buffers` buffers, each
// with the device's lock held, and keeps what it heard.
class DeviceThread final : public desktop::AudioDeviceLock {
 public:
  static constexpr int kFrames = 1024;

  DeviceThread(Mixer& mixer, int buffers) : mixer_(mixer), heard_(size_t(buffers) * kFrames * 2) {
    mixer_.PlayThrough(this);
    thread_ = std::thread([this, buffers] {
      for (int b = 0; b < buffers; ++b) {
        std::lock_guard hold(lock_);
        mixer_.Render(&heard_[size_t(b) * kFrames * 2], kFrames);
      }
      done_ = true;
    });
  }
  ~DeviceThread() {
    Join();
    mixer_.PlayThrough(nullptr);
  }
  void Lock() override { lock_.lock(); }
  void Unlock() override { lock_.unlock(); }
  bool done() const { return done_; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // Read once the thread has ended.
  const std::vector<int16_t>& heard() const { return heard_; }

 private:
  Mixer& mixer_;
  std::mutex lock_;
  std::vector<int16_t> heard_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

double Loudness(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size()));
}

const char* kSounds = R"({ "name": "sounds", "objects": [
  { "name": "Music", "components": [ { "type": "AudioSource", "clip": "music_menu", "loop": true, "playOnAwake": true } ] },
  { "name": "Click", "components": [ { "type": "AudioSource", "clip": "click" } ] },
  { "name": "Engine", "components": [ { "type": "AudioSource", "clip": "engine", "loop": true } ] } ] })";

TEST(MixerThread, TheGameChangesTheVoicesEveryFrameWhileTheDeviceRendersOnItsOwnThread) {
  testing_support::TestWorld t;
  t.Load(kSounds);
  desktop::ClipLibrary clips;
  Mixer mixer;
  desktop::SoundBridge bridge(mixer, clips);
  auto& click = t.Get<engine::AudioSource>("Click");
  auto& engineHum = t.Get<engine::AudioSource>("Engine");
  click.Play();
  bridge.Sync(*t.world);
  {
    // About two seconds and a half of sound.
    DeviceThread device(mixer, 110);
    for (int frame = 0; !device.done(); ++frame) {
      t.Frames(1);
      // The engine starts anew, changes pitch and stops; the volume dips and comes back.
      if (frame % 7 == 0) engineHum.Play();
      if (frame % 7 == 4) engineHum.Stop();
      engineHum.pitch = 1.0f + float(frame % 10) / 10.0f;
      t.world->SetMasterVolume(frame % 13 == 0 ? 0.5f : 1.0f);
      clips.MakeNext();
      bridge.Sync(*t.world);
    }
    device.Join();
    EXPECT_GT(Loudness(device.heard()), 300) << "the music played throughout";
  }
  bridge.Sync(*t.world);
  EXPECT_FALSE(click.isPlaying()) << "the device played the click to its end, and the game heard of it";
  EXPECT_TRUE(t.Get<engine::AudioSource>("Music").isPlaying());
}

}  // namespace
