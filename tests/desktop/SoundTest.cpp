// The mixer's output as the sound device hears it: SDL's disk driver writes
// what the game plays to a file (16-bit stereo at 44.1 kHz, in real time),
// or the game's own frames pace the mixer in this process.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "app/Options.h"
#include "desktop/audio/ClipLibrary.h"
#include "desktop/audio/Mixer.h"
#include "desktop/audio/SoundBridge.h"
#include "headless/HeadlessGame.h"
#include "platform/scene/BuildListFile.h"
#include "script/PlayScript.h"
#include "script/ScriptRunner.h"

namespace window_tests {
namespace {

constexpr int kRate = 44100;
// Ads that never fill: a full-screen ad would hold the game in the background.
const std::vector<std::string> kNoAds{"--fill-a", "0", "--fill-b", "0"};

std::vector<int16_t> ReadLeftChannel(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<int16_t> left;
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) left.push_back(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
  return left;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(std::max<size_t>(count, 1)));
}

// The strongest frequency of a quarter second from `at`, between 45 and 125 Hz
// (where the engine's fundamental lives), in steps of half a hertz.
double EngineBandPeak(const std::vector<int16_t>& s, size_t at) {
  const size_t window = kRate / 4;
  double best = 0, bestHz = 0;
  for (double hz = 45; hz <= 125; hz += 0.5) {
    double c = 2 * std::cos(2 * M_PI * hz / kRate), q1 = 0, q2 = 0;
    for (size_t k = 0; k < window; ++k) {
      double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(k) / double(window));
      double q0 = c * q1 - q2 + s[at + k] * hann;
      q2 = q1;
      q1 = q0;
    }
    double power = q1 * q1 + q2 * q2 - c * q1 * q2;
    if (power > best) best = power, bestHz = hz;
  }
  return bestHz;
}

// The village level from the menu with the briefing dismissed.
const char* kToTheVillage =
    "until scene 1 timeout 10\nframes 1\ntap OnPlaybtnclick\ntap Mode1_TruckVillege\ntap OnSelectTruck\n"
    "tap VillageLvlSelection 0\nuntil scene 5 timeout 10\nframes 1\ntap OnOKbtnClick\n";

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.ok()) << display.why(); }
  VirtualDisplay display;
  ScratchDir dir;
};

TEST_F(SoundTest, TheMenuMusicPlaysUntilSoundIsSwitchedOffAndThenTheGameIsSilent) {
  fs::path audio = dir.path() / "audio.raw";
  Outcome run = PlayInWindow(
      "until scene 1 timeout 10\nwait 1.5\ntap OnSettingbtnClick\ntap SoundOff\nwait 1.5\nexpect key Sound == 0\n",
      kGameScenes, dir, kNoAds, audio);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::vector<int16_t> left = ReadLeftChannel(audio);
  ASSERT_GT(left.size(), size_t(kRate * 2)) << "the device played the whole run";
  // Loudest tenth of a second anywhere: the music.
  double loudest = 0;
  for (size_t at = 0; at + kRate / 10 < left.size(); at += kRate / 10) loudest = std::max(loudest, Rms(left, at, kRate / 10));
  EXPECT_GT(loudest, 500) << "the menu music was heard";
  // The last second: sound off, every sample zero.
  size_t tail = left.size() - kRate;
  EXPECT_EQ(Rms(left, tail, kRate), 0) << "silence with sound off";
}

// The engine's sound as the game's own clock paces it: the game plays frame by
// frame in this process, and after each frame the mixer renders the 1/60 s of
// sound that a device would ask for meanwhile. What is heard no longer hangs
// on how fast a sound driver takes it, and the village drive takes what the
// machine needs for its frames, not its seconds.
TEST(EngineSound, HoldingTheGasPedalRaisesTheEnginePitchSteadilyAndLettingGoLowersIt) {
  ScratchDir data;
  app::Options options;
  options.headless = true;
  options.dataDir = data.path();
  options.fillA = options.fillB = 0;
  auto buildList = engine::ReadBuildList(options.sceneDir);
  ASSERT_TRUE(buildList) << buildList.error();
  std::ostringstream transcript, err;
  headless::HeadlessGame game(options, std::move(*buildList), transcript);
  desktop::ClipLibrary clips;
  desktop::Mixer mixer;
  desktop::SoundBridge bridge(mixer, clips);
  constexpr int kFrameSamples = kRate / 60;
  std::vector<int16_t> stereo(size_t(kFrameSamples) * 2), left;
  game.SetFrameHooks({nullptr, [&] {
                        bridge.Sync(game.world());
                        mixer.Render(stereo.data(), kFrameSamples);
                        for (int i = 0; i < kFrameSamples; ++i) left.push_back(stereo[size_t(2 * i)]);
                      }});
  auto script = script::ParsePlayScript(std::string(kToTheVillage) + "wait 1.5\nhold gas 3\nwait 1.5\n", "gas.play");
  ASSERT_TRUE(script) << script.error();
  ASSERT_EQ(script::RunPlayScript(*script, game, 0, err), 0) << err.str();

  std::vector<double> peaks;
  for (size_t at = 0; at + kRate / 4 < left.size(); at += kRate / 8)
    if (Rms(left, at, kRate / 4) > 300) peaks.push_back(EngineBandPeak(left, at));
  ASSERT_GT(peaks.size(), 20u) << "the engine was heard";
  const double idle = desktop::synth::kEngineHz, full = desktop::synth::kEngineHz * 1.9;
  // The first window at full revs, and the last one at idle before it.
  auto atFull = std::find_if(peaks.begin(), peaks.end(), [&](double hz) { return std::fabs(hz - full) < 3; });
  ASSERT_NE(atFull, peaks.end()) << "the pitch reached 1.9";
  auto atIdle = std::find_if(std::make_reverse_iterator(atFull), peaks.rend(),
                             [&](double hz) { return std::fabs(hz - idle) < 2; });
  ASSERT_NE(atIdle, peaks.rend()) << "the engine idled at pitch 1 before the gas";
  auto rise = atIdle.base();
  EXPECT_GE(atFull - rise, 4) << "a steady climb over a second and more, not a jump";
  for (auto it = rise; it + 1 <= atFull; ++it) EXPECT_GE(*(it + 1), *it - 1.0) << "the pitch only climbs while held";
  EXPECT_LT(peaks.back(), full - 20) << "released, the pitch falls again";
}

}  // namespace
}  // namespace window_tests

#endif
