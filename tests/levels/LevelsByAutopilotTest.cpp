// Every level of the three gameplay scenes, loaded through the build list as the
// menu leaves it and driven by the autopilot through the player's controls:
// the level is completed without a hit, a fail zone or a closed barrier in the
// way, pays its coins and writes its completion mark. Truck 1 drives every
// level; trucks 2 and 3 drive the hardest of each mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "support/GuideWatch.h"
#include "LevelDrive.h"
#include "objectives/PlayArea.h"
#include "objectives/CheckpointController.h"
#include "objectives/FinishPointTransport.h"
#include "objectives/PlayerPosition_CT.h"
#include "platform/engine/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Route.h"

namespace levels {
namespace {

struct LevelCase {
  const Mode* mode;
  int level;  // 0-based, as the menu stores it
  int bus;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.mode->name << " level " << c.level + 1 << " with truck " << c.bus;
}

std::vector<LevelCase> Cases() {
  std::vector<LevelCase> cases;
  for (const Mode* mode : {&kParking, &kTrailer, &kDriving})
    for (int level = 0; level < 10; ++level) cases.push_back({mode, level, 1});
  // The other trucks where the room is tightest: reversing, narrow bays, docks,
  // the longest routes.
  for (int level : {3, 6, 9}) cases.push_back({&kParking, level, 2});
  for (int level : {5, 8, 9}) cases.push_back({&kParking, level, 3});
  for (int level : {4, 7, 9}) cases.push_back({&kTrailer, level, 2});
  for (int level : {6, 8, 9}) cases.push_back({&kTrailer, level, 3});
  for (int level : {3, 9}) cases.push_back({&kDriving, level, 2});
  for (int level : {6, 9}) cases.push_back({&kDriving, level, 3});
  return cases;
}

int CountLine(const std::vector<std::string>& log, const std::string& line) {
  return int(std::count(log.begin(), log.end(), line));
}

class LevelByAutopilot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelByAutopilot, StartsTheChosenTruckAtTheLevelsStartAndCompletesIt) {
  const LevelCase& c = GetParam();
  LevelRun run(*c.mode, c.bus, c.level);

  for (int i = 1; i <= 10; ++i) EXPECT_EQ(run.Object("lvl" + std::to_string(i)).activeSelf(), i == c.level + 1) << i;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(run.Object("Car" + std::to_string(i)).activeSelf(), i == c.bus) << i;
  auto starts = run.InLevel<game::PlayerPosition_CT>();
  ASSERT_EQ(starts.size(), 1u);
  engine::Vec3 start = starts[0]->startPosition->transform().position();
  EXPECT_LT((run.Truck().transform().position() - start).Length(), 0.1f);
  ASSERT_EQ(run.InLevel<engine::Route>().size(), 1u);

  testing_support::GuideWatch guide(*run.t.world);
  DriveResult r = run.Autopilot(180, [&] { guide(); });
  ASSERT_TRUE(r.completed) << r;
  EXPECT_TRUE(guide.faults.empty()) << testing::PrintToString(guide.faults);
  auto areas = run.InLevel<game::PlayArea>();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->resets(), 0) << "the route stays inside the level's edge";
  std::cout << "autopilot: " << c.mode->name << " level " << c.level + 1 << " with truck " << c.bus << " in "
            << int(r.seconds * 10 + 0.5) / 10.0 << " s\n";
  run.t.Frames(1);  // the frame after the panel writes the mark
  EXPECT_EQ(run.t.store->GetInt(c.mode->markPrefix + std::to_string(c.level)), 1);
  EXPECT_EQ(run.t.store->GetInt("Cash"), 1000);
  EXPECT_FALSE(run.Object("FailPanel").activeSelf());

  std::vector<std::string> log = run.LogSinceLoad();
  if (c.mode != &kDriving) {
    EXPECT_EQ(guide.pointedAt.size(), 1u) << "one bay or dock: " << testing::PrintToString(guide.pointedAt);
    EXPECT_EQ(r.hitsLeft, 3) << "the truck touched an obstacle";
    EXPECT_EQ(CountLine(log, "fail.."), 0) << "the truck entered a fail zone";
  }
  if (c.mode == &kParking) {
    EXPECT_TRUE(run.Truck().GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(run.Object("CompCam" + std::to_string(c.bus)).activeSelf());
  }
  if (c.mode == &kDriving) {
    // The whole chain, in order, and nothing left showing.
    auto checkpoints = run.InLevel<game::CheckpointController>();
    ASSERT_FALSE(checkpoints.empty());
    for (size_t k = 1; k <= checkpoints.size(); ++k)
      EXPECT_EQ(CountLine(log, "Counter VAlue is : " + std::to_string(k)), 1) << k;
    for (auto* checkpoint : checkpoints) EXPECT_FALSE(checkpoint->gameObject().activeSelf());
    // The guide showed the way through each checkpoint in turn, then to the finish.
    std::vector<std::string> way;
    for (auto* checkpoint : checkpoints) way.push_back(checkpoint->gameObject().name());
    way.push_back("Finish");
    EXPECT_EQ(guide.pointedAt, way);
    auto finish = run.InLevel<game::FinishPointTransport>();
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_TRUE(finish[0]->Fireworks->activeSelf());
    EXPECT_TRUE(run.Truck().GetComponent<engine::Rigidbody>()->isKinematic());
  }
  // Every barrier on the way opened for the truck and let it through.
  for (auto* anim : run.InLevel<engine::Animator>())
    if (anim->gameObject().CompareTag("Hurdle")) {
      EXPECT_TRUE(anim->enabled()) << anim->gameObject().path();
      EXPECT_TRUE(anim->finished()) << anim->gameObject().path();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelByAutopilot, ::testing::ValuesIn(Cases()), [](const auto& info) {
  const LevelCase& c = info.param;
  return std::string(c.mode->name) + "_level" + std::to_string(c.level + 1) + "_truck" + std::to_string(c.bus);
});

}  // namespace
}  // namespace levels
