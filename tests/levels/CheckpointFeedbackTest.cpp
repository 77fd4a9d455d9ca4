// Passing a checkpoint on the shipped driving levels: a banner counts it
// ("Checkpoint 2/4"), a chime plays and a burst shows where it stood; and a
// level played after another starts its chain from its first checkpoint,
// whatever count the level before left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelDrive.h"
#include "objectives/CheckpointController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Ui.h"
#include "support/GuideWatch.h"

namespace levels {
namespace {

struct Passages {
  int level;
  std::vector<std::string> banners;
};

class CheckpointBanner : public ::testing::TestWithParam<Passages> {};

TEST_P(CheckpointBanner, CountsEachCheckpointWithAChimeAndABurstWhereItStood) {
  LevelRun run(kDriving, 1, GetParam().level);
  engine::GameObject& banner = run.Object("CheckpointBanner");
  engine::GameObject& burst = run.Object("CheckpointBurst");
  auto checkpoints = run.InLevel<game::CheckpointController>();
  std::vector<std::string> seen;
  bool wasShown = false;
  std::vector<float> burstOff;
  DriveResult r = run.Autopilot(180, [&] {
    bool shown = banner.activeSelf();
    if (shown && !wasShown) {
      seen.push_back(run.t.Get<engine::Text>("CheckpointText").text);
      EXPECT_TRUE(burst.activeSelf());
      // The burst stands where the checkpoint just passed stood.
      float nearest = 1e9f;
      for (auto* c : checkpoints)
        nearest = std::min(nearest, (c->gameObject().transform().position() - burst.transform().position()).Length());
      burstOff.push_back(nearest);
    }
    wasShown = shown;
  });
  ASSERT_TRUE(r.completed) << r;
  EXPECT_EQ(seen, GetParam().banners);
  for (float off : burstOff) EXPECT_LT(off, 0.01f);
  EXPECT_EQ(run.t.Get<engine::AudioSource>("CheckpointChime").playCount(), int(GetParam().banners.size()));
  run.t.Seconds(2.5);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_FALSE(burst.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CheckpointBanner,
                         ::testing::Values(Passages{0, {"Checkpoint 1/2", "Checkpoint 2/2"}},
                                           Passages{7, {"Checkpoint 1/4", "Checkpoint 2/4", "Checkpoint 3/4",
                                                        "Checkpoint 4/4"}}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level + 1); });

// Level 1 leaves the count at 2; level 2's chain used to go on from there and
// skip its second and third checkpoints.
TEST(CheckpointChain, ALevelAfterAnotherStartsFromItsFirstCheckpoint) {
  LevelRun next(kDriving, 1, 1);
  next.t.flags().checkpointController.Counter = 2;  // as level 1 leaves it
  ASSERT_TRUE(next.t.world->scenes().LoadNow(kDriving.buildIndex));
  next.t.Frames(1);
  testing_support::GuideWatch guide(*next.t.world);
  DriveResult r = next.Autopilot(180, [&] { guide(); });
  ASSERT_TRUE(r.completed) << r;
  auto checkpoints = next.InLevel<game::CheckpointController>();
  std::vector<std::string> chain;
  for (auto* c : checkpoints) chain.push_back(c->gameObject().name());
  chain.push_back("Finish");
  EXPECT_EQ(guide.pointedAt, chain) << "every checkpoint in turn";
  std::vector<std::string> log = next.LogSinceLoad();
  for (size_t k = 1; k <= checkpoints.size(); ++k)
    EXPECT_NE(std::find(log.begin(), log.end(), "Counter VAlue is : " + std::to_string(k)), log.end()) << k;
}

}  // namespace
}  // namespace levels
