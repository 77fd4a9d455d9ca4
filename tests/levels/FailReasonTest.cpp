// Why a parking level was lost, on its fail panel: the hits that used up the
// budget, by what was hit, or the red zone entered. And a red zone's fail that
// the level's edge overtook (the truck went on through the zone and off the
// yard, and was put back on the course) never comes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelDrive.h"
#include "objectives/Hazard.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace levels {
namespace {

const std::string kHint = "Canvas/FailPanel/FailCard/FailHint";

engine::Collider& TruckCollider(LevelRun& run) { return *run.Truck().GetComponent<engine::Collider>(); }

// The first hazard of the level that is `what`.
game::Hazard& HazardOf(LevelRun& run, const std::string& what) {
  for (game::Hazard* h : run.InLevel<game::Hazard>())
    if (h->what == what) return *h;
  throw std::runtime_error("no " + what + " in the level");
}

// The truck starts touching `hazard` and leaves it again, as physics tells
// both sides.
void Touch(LevelRun& run, game::Hazard& hazard) {
  engine::Collision onTruck = engine::Collision::With(*hazard.gameObject().GetComponent<engine::Collider>());
  engine::Collision onHazard = engine::Collision::With(TruckCollider(run));
  run.t.world->SendCollisionEnter(run.Truck(), onTruck);
  run.t.world->SendCollisionEnter(hazard.gameObject(), onHazard);
  run.t.Frames(1);
  run.t.world->SendCollisionExit(run.Truck(), onTruck);
  run.t.world->SendCollisionExit(hazard.gameObject(), onHazard);
}

void EnterZone(LevelRun& run) {
  game::Hazard& zone = HazardOf(run, "red zone");
  run.t.world->SendTriggerEnter(run.Truck(), *zone.gameObject().GetComponent<engine::Collider>());
  run.t.world->SendTriggerEnter(zone.gameObject(), TruckCollider(run));
}

struct Loss {
  const char* name;
  const Mode* mode;
  int level;
  std::vector<std::string> touched;  // hazards touched in turn, by what they are
  bool zone;                         // then into the level's first red zone
  std::vector<std::string> then;     // and touched after that, inside the zone
  std::string says;
};

void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

class FailPanel : public ::testing::TestWithParam<Loss> {};

TEST_P(FailPanel, SaysWhatEndedTheLevel) {
  const Loss& l = GetParam();
  LevelRun run(*l.mode, 1, l.level);
  for (const std::string& what : l.touched) Touch(run, HazardOf(run, what));
  if (l.zone) EnterZone(run);
  for (const std::string& what : l.then) Touch(run, HazardOf(run, what));
  DriveResult r = run.Run(3);
  ASSERT_TRUE(r.failed) << r;
  EXPECT_EQ(run.t.Get<engine::Text>(kHint).text, l.says);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, FailPanel,
    ::testing::Values(
        Loss{"one_cone_three_times", &kParking, 1, {"cone", "cone", "cone"}, false, {}, "3 hits: 3 cones"},
        Loss{"walls_and_a_cone", &kParking, 3, {"wall", "cone", "wall"}, false, {}, "3 hits: 2 walls and a cone"},
        Loss{"garage_walls", &kParking, 7, {"garage wall", "cone", "garage wall"}, false, {},
             "3 hits: 2 garage walls and a cone"},
        Loss{"trailer_cones_and_a_wall", &kTrailer, 9, {"cone", "wall", "cone"}, false, {},
             "3 hits: 2 cones and a wall"},
        Loss{"red_zone", &kParking, 5, {}, true, {}, "The truck drove into a red zone"},
        Loss{"trailer_red_zone", &kTrailer, 5, {}, true, {}, "The truck drove into a red zone"},
        Loss{"red_zone_after_a_hit", &kParking, 5, {"cone"}, true, {}, "The truck drove into a red zone"},
        Loss{"third_hit_inside_a_red_zone", &kParking, 9, {"cone", "wall"}, true, {"cone"},
             "3 hits: 2 cones and a wall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedZone, ATruckPutBackOnTheCourseBeforeTheZonesFailIsNotFailed) {
  LevelRun run(kParking, 1, 5);
  game::PlayArea& area = *run.InLevel<game::PlayArea>().at(0);
  EnterZone(run);
  run.t.Seconds(1);
  run.Truck().transform().SetPosition(area.transform().TransformPoint({area.size.x / 2 + 20, 0, 0}));
  run.t.Frames(1);
  ASSERT_EQ(area.resets(), 1);
  DriveResult r = run.Run(3);
  EXPECT_FALSE(r.failed) << r;
  std::vector<std::string> log = run.LogSinceLoad();
  EXPECT_NE(std::find(log.begin(), log.end(), "The truck was put back after entering the red zone: no fail"), log.end());
  // The zone entered after that fails as ever.
  EnterZone(run);
  r = run.Run(3);
  EXPECT_TRUE(r.failed) << r;
}

}  // namespace
}  // namespace levels
