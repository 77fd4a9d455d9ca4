// Same script, same seed, same transcript: a full playthrough of each mode
// (playthrough_*.play: splash, menu, a level driven to completion by the
// autopilot, back to the menu), with the sandbox ads filling, so that ad loads,
// shows and their callbacks from the networks' own threads are part of what
// must repeat. The two runs of a pair go at the same time, each in a fresh
// data folder, so that they also race each other for the machine.
//
// The seed must matter where the game draws from it: which ads fill, and which
// background sound the village plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "headless/Truckgame.h"

using headless_tests::Events;
using testsupport::Outcome;
using testsupport::RunTruckgame;
using testsupport::ScratchDir;

namespace {

const std::string kScripts = std::string(TRUCK_TEST_DIR) + "/e2e/";

// Plays `script` headless on the shipped scenes with a fresh data folder.
Outcome PlayShipped(const std::string& script, const std::string& seed, std::vector<std::string> extra = {}) {
  ScratchDir data;
  std::vector<std::string> args{"--headless", "--script", script, "--data-dir", data.path().string(), "--seed", seed};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTruckgame(args);
}

// Two runs of the same script and seed, played side by side.
std::pair<Outcome, Outcome> PlayTwice(const std::string& script, const std::string& seed) {
  auto first = std::async(std::launch::async, [&] { return PlayShipped(script, seed); });
  Outcome second = PlayShipped(script, seed);
  return {first.get(), std::move(second)};
}

// Where two transcripts part, for a failure message that fits on a screen.
std::string FirstDifference(const Outcome& a, const Outcome& b) {
  size_t n = std::min(a.lines.size(), b.lines.size());
  size_t i = 0;
  while (i < n && a.lines[i] == b.lines[i]) ++i;
  auto lineOf = [&](const Outcome& o) { return i < o.lines.size() ? o.lines[i] : std::string("(no more lines)"); };
  return "line " + std::to_string(i + 1) + ":\n  first:  " + lineOf(a) + "\n  second: " + lineOf(b);
}

size_t CountStartingWith(const Outcome& run, const std::string& prefix) {
  std::vector<std::string> events = Events(run);
  return size_t(std::count_if(events.begin(), events.end(),
                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

class Playthroughs : public ::testing::TestWithParam<const char*> {};

TEST_P(Playthroughs, GiveTheSameTranscriptByteForByteWithTheSameSeed) {
  auto [first, second] = PlayTwice(kScripts + GetParam(), "7");
  ASSERT_EQ(first.status, 0) << first.err << "\n" << first.out;
  EXPECT_EQ(first.err, "");
  ASSERT_FALSE(first.lines.empty());
  EXPECT_EQ(Events(first).back(), "end");
  // The ads are in it: full-screen ads came on screen and were ended.
  EXPECT_GE(CountStartingWith(first, "ad on screen: "), 3u);
  EXPECT_GE(CountStartingWith(first, "ad off screen: "), 3u);
  EXPECT_TRUE(first.out == second.out) << FirstDifference(first, second);
  EXPECT_EQ(second.status, first.status);
  EXPECT_EQ(second.err, first.err);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Playthroughs,
                         ::testing::Values("playthrough_village_cargo.play", "playthrough_village_animals.play",
                                           "playthrough_parking.play", "playthrough_trailer.play",
                                           "playthrough_driving.play"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(std::string("playthrough_").size(),
                                              name.find('.') - std::string("playthrough_").size());
                         });

std::vector<std::string> AdAnswers(const Outcome& run) {
  std::vector<std::string> answers;
  for (const std::string& e : Events(run))
    if (e.rfind("ad ", 0) == 0 && (e.find(" loaded") != std::string::npos || e.find(" ready") != std::string::npos ||
                                   e.find("failed to load") != std::string::npos))
      answers.push_back(e);
  return answers;
}

TEST(Seeds, DecideWhichAdsFillAtHalfAChance) {
  ScratchDir dir;
  std::string script = dir.File("menu.play", "until scene 1 timeout 5\nframes 60\n").string();
  std::vector<std::string> halfFill{"--fill-a", "0.5", "--fill-b", "0.5"};
  Outcome seed1 = PlayShipped(script, "1", halfFill);
  Outcome seed2 = PlayShipped(script, "2", halfFill);
  ASSERT_EQ(seed1.status, 0) << seed1.err;
  ASSERT_EQ(seed2.status, 0) << seed2.err;
  // Seven loads (two banners, an interstitial and a rewarded ad from network A,
  // three placements from B): at even odds two seeds agree on all of them once
  // in 128, and these two do not.
  std::vector<std::string> answers1 = AdAnswers(seed1), answers2 = AdAnswers(seed2);
  EXPECT_GE(answers1.size(), 5u);
  EXPECT_NE(answers1, answers2);
  EXPECT_EQ(AdAnswers(PlayShipped(script, "1", halfFill)), answers1);
}

// Which of the village's two background sounds plays with `seed`: the script
// that expects the first one only, or the second one only, passes. 0 if
// neither does.
int VillageSoundOf(const std::string& seed) {
  ScratchDir dir;
  const std::string intoTheVillage =
      "until scene 1 timeout 5\nframes 1\n"
      "tap OnPlaybtnclick\ntap Mode1_TruckVillege\ntap OnSelectTruck\ntap VillageLvlSelection 0\n"
      "until scene 5 timeout 5\nframes 1\n";
  std::vector<std::string> noAds{"--fill-a", "0", "--fill-b", "0"};
  int playing = 0;
  for (int sound : {1, 2}) {
    std::string mine = "GameManager_CT.GameplaySound" + std::to_string(sound);
    std::string other = "GameManager_CT.GameplaySound" + std::to_string(3 - sound);
    std::string script =
        dir.File("sound" + std::to_string(sound) + ".play",
                 intoTheVillage + "expect active " + mine + "\nexpect inactive " + other + "\n")
            .string();
    Outcome run = PlayShipped(script, seed, noAds);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
    if (run.status == 0) {
      EXPECT_EQ(playing, 0) << "both sounds play";
      playing = sound;
    }
  }
  return playing;
}

TEST(Seeds, DecideWhichBackgroundSoundTheVillagePlays) {
  int withSeed1 = VillageSoundOf("1");
  int withSeed2 = VillageSoundOf("2");
  EXPECT_NE(withSeed1, 0);
  EXPECT_NE(withSeed2, 0);
  // One draw of even odds: these two seeds part on it.
  EXPECT_NE(withSeed1, withSeed2);
}

}  // namespace
