// The guide on every village level of the shipped scene, driven by the
// autopilot from the briefing to delivery: each turn of the way (to the
// pickup, the checkpoints, the hitch and the drop) is announced before the
// truck takes it, and the map shows the village's roads.

#include <gtest/gtest.h>

#include <string>

#include "ShippedVillage.h"
#include "platform/engine/MapView.h"
#include "support/TurnWatch.h"

namespace {

struct VillageCase {
  int mode;
  int level;
};

class VillageWay : public ::testing::TestWithParam<VillageCase> {};

TEST_P(VillageWay, AnnouncesEveryTurnBeforeTheTruckTakesIt) {
  const VillageCase& c = GetParam();
  village_test::ShippedVillage v(c.mode, c.level);
  const auto& map = *v.t.world->FindAll<engine::MapView>().at(0);
  EXPECT_GE(map.roads.size(), 7u) << "the village's roads";
  testing_support::TurnWatch turns(*v.t.world);
  ASSERT_TRUE(v.DriveToDelivery([&] { turns(); }));
  EXPECT_GT(turns.bends(), 0u);
  EXPECT_EQ(turns.passed(), turns.bends()) << "the truck took every bend";
  EXPECT_TRUE(turns.faults.empty()) << testing::PrintToString(turns.faults);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, VillageWay,
                         ::testing::Values(VillageCase{1, 0}, VillageCase{1, 1}, VillageCase{1, 2}, VillageCase{1, 3},
                                           VillageCase{1, 4}, VillageCase{2, 0}, VillageCase{2, 1}, VillageCase{2, 2},
                                           VillageCase{2, 3}, VillageCase{2, 4}),
                         [](const auto& info) {
                           return std::string(info.param.mode == 1 ? "Cargo" : "Animals") + "Level" +
                                  std::to_string(info.param.level + 1);
                         });

}  // namespace
