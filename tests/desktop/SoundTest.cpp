// The mixer's output as the sound device hears it: SDL's disk driver writes
// what the game plays to a file (16-bit stereo at 44.1 kHz, in real time).

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "WindowTesting.h"

namespace window_tests {
namespace {

constexpr int kRate = 44100;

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
      kGameScenes, dir, {}, audio);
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

}  // namespace
}  // namespace window_tests

#endif
