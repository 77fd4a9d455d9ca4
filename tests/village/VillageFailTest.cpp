// Village levels lost and not lost on the shipped scene: the fail panel says
// where the truck went (the water, the marsh), and a truck that left the course
// is put back facing along the road, with no fail from where it stands before
// it has moved again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShippedVillage.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"

namespace {

struct VillageLevel : village_test::ShippedVillage {
  using ShippedVillage::ShippedVillage;
  std::string truck = "Truck1";

  engine::GameObject& Truck() { return t.Object(truck); }
  bool Failed() { return t.Object("Canvas/FailPanel").activeSelf(); }
  // The truck enters the trigger volume of `hazard`, as physics tells both sides.
  void Enter(const std::string& hazard) {
    t.world->SendTriggerEnter(t.Object(hazard), *Truck().GetComponent<engine::Collider>());
    t.world->SendTriggerEnter(Truck(), *t.Object(hazard).GetComponent<engine::Collider>());
  }
  game::PlayArea& Area() {
    game::PlayArea* area = game::PlayArea::Of(*t.world);
    if (!area) throw std::runtime_error("no play area");
    return *area;
  }
  // Somewhere well outside the level's area, south of the village's river
  // (the ponds, the marshes and the northern river lie beside the other edges).
  engine::Vec3 Outside() { return Area().transform().TransformPoint({0, 0, -(Area().size.z / 2 + 28)}); }
  bool Logged(const std::string& line) {
    const auto& log = t.logLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

struct Drowning {
  const char* hazard;
  const char* says;
};

class VillageLoss : public ::testing::TestWithParam<Drowning> {};

TEST_P(VillageLoss, TheFailPanelSaysWhereTheTruckWent) {
  VillageLevel v(1, 0);
  v.Enter(std::string("Village/Hazards/") + GetParam().hazard);
  v.t.Frames(1);
  ASSERT_TRUE(v.Failed());
  EXPECT_EQ(v.t.Get<engine::Text>("Canvas/FailPanel/FailCard/FailHint").text, GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(Hazards, VillageLoss,
                         ::testing::Values(Drowning{"Pond1", "The truck went into the water"},
                                           Drowning{"RiverSouth", "The truck went into the water"},
                                           Drowning{"MarshWest", "The truck drove into the marsh"}),
                         [](const auto& info) { return std::string(info.param.hazard); });

// The last checkpoint of animal level 3 stands on the road along the river,
// which runs east; a truck put back there used to face north, into the river.
TEST(VillageEdge, PutsTheTruckBackFacingAlongTheRoadAndFailsNothingBeforeItMoves) {
  VillageLevel v(2, 2);
  engine::GameObject& checkpoint = v.t.Object("AnimLevel2/Checkpoints/CP3");
  checkpoint.SetActive(true);
  v.t.Frames(1);
  checkpoint.SetActive(false);  // passed, as its controller does
  v.t.Frames(1);
  v.Truck().transform().SetPosition(v.Outside());
  v.t.Frames(1);
  ASSERT_EQ(v.Area().resets(), 1);
  engine::Vec3 at = v.Truck().transform().position();
  EXPECT_NEAR(at.x, -55, 0.5f);
  EXPECT_NEAR(at.z, 300, 0.5f);
  EXPECT_NEAR(v.Truck().transform().rotation().YawDegrees(), 90, 1) << "east, towards the drop point";

  // Whatever the truck stands in where it was put is not the player's doing.
  v.Enter("Village/Hazards/RiverNorth");
  v.t.Frames(1);
  EXPECT_FALSE(v.Failed());
  EXPECT_TRUE(v.Logged("\"RiverNorth\" met where the truck was put back: no fail before it moves"));
  // Once it has moved, the water fails it as ever, back where it was put too.
  v.Truck().transform().SetPosition(at + engine::Vec3{2, 0, 0});
  v.t.Frames(1);
  v.Truck().transform().SetPosition(at);
  v.t.Frames(1);
  v.Enter("Village/Hazards/RiverNorth");
  v.t.Frames(1);
  EXPECT_TRUE(v.Failed());
}

}  // namespace
