// The mixer's output: pitch as playback rate, volume with the master volume,
// one-shots that end and loops that go on; and the synthesised clips.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/audio/ClipLibrary.h"
#include "desktop/audio/Mixer.h"
#include "desktop/audio/SoundBridge.h"
#include "desktop/audio/SoundDevice.h"
#include "support/TestWorld.h"

namespace {

using desktop::Clip;
using desktop::Mixer;

// The length is truncated to whole samples, and the amplitude of 0.5 keeps the tone at half scale.
Clip Sine(double hz, double seconds) {
  Clip c;
  c.samples.resize(size_t(seconds * desktop::kSampleRate));
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = float(0.5 * std::sin(6.283185307 * hz * double(i) / desktop::kSampleRate));
  return c;
}

// Rising zero crossings per second of the left channel.
double Frequency(const std::vector<int16_t>& stereo) {
  // Only even indices are read, which are the left samples of the interleaved pairs. The count is
  // whole crossings, so over half a second one crossing more or less shifts the result by 2 Hz,
  // inside the 2% allowed even at 220.5 Hz (4.41 Hz).
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
  return crossings / (double(stereo.size() / 2) / desktop::kSampleRate);
}

// Root mean square over both channels, in 16-bit sample units. It is exactly 0 only when every
// sample is 0, which lets the tests compare silence with equality. The buffer must not be empty,
// or the division gives NaN.
double Loudness(const std::vector<int16_t>& stereo) {
  double sum = 0;
  for (int16_t s : stereo) sum += double(s) * s;
  return std::sqrt(sum / double(stereo.size()));
}

// A frame is one left and one right sample, hence twice as many values as frames. Rendering is
// also what moves the voices on in time, so some tests call it and drop the result.
std::vector<int16_t> Render(Mixer& mixer, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(Mixer, PitchIsThePlaybackRateAndVolumeScalesTheVoice) {
  Clip tone = Sine(441, 2.0);
  struct Case {
    float pitch, volume;
    double hz;
  };
  for (Case c : {Case{1, 1, 441}, Case{2, 1, 882}, Case{0.5f, 1, 220.5}, Case{1, 0, 0}}) {
    Mixer mixer;
    std::array<Mixer::VoiceControl, Mixer::kVoices> controls{};
    std::array<Mixer::VoiceReport, Mixer::kVoices> reports{};
    controls[0] = {&tone, c.volume, c.pitch, true, true, 1};
    mixer.Exchange(controls, reports);
    // Half a second of output at pitch 2 uses one second of the two-second tone, so no case
    // reaches the loop point and the crossings come from an unbroken sine.
    auto out = Render(mixer, desktop::kSampleRate / 2);
    if (c.volume == 0) {
      EXPECT_EQ(Loudness(out), 0) << "a silent voice adds nothing";
    } else {
      EXPECT_NEAR(Frequency(out), c.hz, c.hz * 0.02) << "pitch " << c.pitch;
    }
  }
}

TEST(Mixer, AOneShotEndsAndSaysSoWhileALoopGoesOn) {
  Clip blip = Sine(1000, 0.1);
  Mixer mixer;
  std::array<Mixer::VoiceControl, Mixer::kVoices> controls{};
  std::array<Mixer::VoiceReport, Mixer::kVoices> reports{};
  controls[0] = {&blip, 1, 1, false, true, 1};
  controls[1] = {&blip, 1, 1, true, true, 1};
  mixer.Exchange(controls, reports);
  // A quarter second outlasts the 0.1 s blip: the one-shot is over, while the loop is in its third
  // pass.
  Render(mixer, desktop::kSampleRate / 4);
  // The generation is still 1, so this exchange collects reports without starting the finished
  // one-shot again.
  mixer.Exchange(controls, reports);
  EXPECT_TRUE(reports[0].finished);
  EXPECT_FALSE(reports[1].finished);
  EXPECT_GT(Loudness(Render(mixer, 4410)), 1000) << "the loop still sounds";
  controls[1].generation = 2;  // played anew: from the start
  mixer.Exchange(controls, reports);
  // Nothing is rendered after the exchange, so the restarted voice must report exactly 0.
  EXPECT_EQ(reports[1].seconds, 0);
}

TEST(Mixer, LeftToTheProcessEndTheDeviceIsPausedAndStaysOpenWithoutTheMixer) {
  // The driver is chosen when SDL's audio starts, so this has to precede Open; the dummy driver
  // needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_AudioDeviceID device = 0;
  {
    Mixer mixer;
    desktop::SoundDevice sound(mixer);
    ASSERT_TRUE(sound.Open());
    // Kept here because the wrapper's id reads 0 once it has let go, and the checks after the
    // block still need the device.
    device = sound.id();
    ASSERT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);
    sound.LeaveToProcessEnd();
    EXPECT_EQ(sound.id(), 0u) << "the mixer lets go of the device";
  }
  // The mixer and its voices are gone, and no close waited for the device:
  // paused, its callback no longer reaches them; open, it plays silence.
  EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED);
  // The wrapper has given up the device, so the test closes it itself.
  SDL_CloseAudioDevice(device);
  EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_STOPPED);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  unsetenv("SDL_AUDIODRIVER");
}

const char* kSounds = R"({ "name": "sounds", "objects": [
  { "name": "Music", "components": [ { "type": "AudioSource", "clip": "music_menu", "loop": true, "playOnAwake": true } ] },
  { "name": "Click", "components": [ { "type": "AudioSource", "clip": "click" } ] } ] })";

TEST(SoundBridge, SourcesPlayThroughVoicesAtTheMasterVolumeAndOneShotsStopThemselves) {
  testing_support::TestWorld t;
  t.Load(kSounds);
  desktop::ClipLibrary clips;
  clips.MakeAll();
  Mixer mixer;
  desktop::SoundBridge bridge(mixer, clips);
  auto& click = t.Get<engine::AudioSource>("Click");
  // Music starts by itself through playOnAwake; Click has to be played, which makes the two voices
  // expected below.
  click.Play();
  bridge.Sync(*t.world);
  EXPECT_EQ(bridge.voicesInUse(), 2);
  EXPECT_GT(Loudness(Render(mixer, 2205)), 300);

  Render(mixer, desktop::kSampleRate / 5);  // past the click's end
  // The mixer's finished report reaches the source only through a Sync; rendering alone would
  // leave the click marked as playing.
  bridge.Sync(*t.world);
  EXPECT_FALSE(click.isPlaying()) << "a one-shot that played out stops its source";
  EXPECT_EQ(bridge.voicesInUse(), 1);

  t.world->SetMasterVolume(0);
  bridge.Sync(*t.world);
  EXPECT_EQ(Loudness(Render(mixer, 4410)), 0) << "sound off silences everything";

  // The volume is restored first so that the silence below comes from the inactive source, not
  // from the master volume.
  t.world->SetMasterVolume(1);
  t.Object("Music").SetActive(false);
  bridge.Sync(*t.world);
  EXPECT_EQ(bridge.voicesInUse(), 0);
  EXPECT_EQ(Loudness(Render(mixer, 4410)), 0);
}

TEST(ClipLibrary, AClipIsMadeWhenFirstAskedForAndTheRestOneAtATime) {
  desktop::ClipLibrary clips;
  EXPECT_EQ(clips.made(), 0u) << "nothing is synthesised before it is needed";
  const Clip* hit = clips.Find("bump");
  ASSERT_TRUE(hit);
  EXPECT_EQ(clips.made(), 1u);
  EXPECT_EQ(clips.Find("hit"), hit) << "a clip is made once and stays where it is";
  size_t count = clips.names().size();
  // Starts at 2 because Find has already made one clip; each MakeNext must add exactly one,
  // skipping that clip.
  for (size_t made = 2; made <= count; ++made) {
    EXPECT_TRUE(clips.MakeNext());
    EXPECT_EQ(clips.made(), made);
  }
  EXPECT_FALSE(clips.MakeNext());
  // The pointer must survive the making of all the other clips, since voices are handed clips by
  // address.
  EXPECT_EQ(clips.Find("hit"), hit);
}

TEST(ClipLibrary, EveryClipIsMadeInRangeAndScenesMayUseTheAliases) {
  desktop::ClipLibrary clips;
  clips.MakeAll();
  for (std::string_view name : clips.names()) {
    const Clip* c = clips.Find(name);
    ASSERT_TRUE(c) << name;
    EXPECT_GT(c->seconds(), 0.02) << name;
    float peak = 0;
    for (float s : c->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    EXPECT_LE(peak, 1.0f) << name << " clips";
  }
  EXPECT_EQ(clips.Find("btnsound"), clips.Find("click"));
  EXPECT_NE(clips.Find("crash"), clips.Find("hit")) << "a truck's crash is heavier than a cone's knock";
  EXPECT_EQ(clips.Find("no such sound"), nullptr);
}

TEST(ClipLibrary, TheEngineHumLoopsWithoutASeamAtItsFundamental) {
  Clip hum = desktop::synth::EngineHum();
  // On looping, the last sample is followed by the first, so that jump may be at most about twice
  // an ordinary step between neighbours; the small constant keeps the limit above zero if the
  // first two samples are equal.
  float jump = std::fabs(hum.samples.front() - hum.samples.back());
  float step = std::fabs(hum.samples[1] - hum.samples[0]);
  EXPECT_LE(jump, step * 2 + 1e-4f) << "the loop's end runs into its start";
  std::vector<int16_t> stereo;
  // Frequency expects interleaved 16-bit pairs, so each sample is written twice; a factor of 30000
  // keeps values within ±1 inside the 16-bit range.
  for (float s : hum.samples) stereo.insert(stereo.end(), {int16_t(s * 30000), int16_t(s * 30000)});
  EXPECT_NEAR(Frequency(stereo), desktop::synth::kEngineHz, 3);
}

}  // namespace

#endif
