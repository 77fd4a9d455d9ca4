// The guide on the shipped levels, driven by the autopilot: every turn of a
// driving level is announced before the truck takes it, and in the garage of
// parking level 8 the arrow leads in through the door, never through a wall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelDrive.h"
#include "objectives/GoalArrow.h"
#include "objectives/Hazard.h"
#include "objectives/RouteGuide.h"
#include "platform/physics/Collider.h"
#include "support/TurnWatch.h"

namespace levels {
namespace {

class DrivingLevel : public ::testing::TestWithParam<int> {};

TEST_P(DrivingLevel, AnnouncesEveryTurnBeforeTheTruckTakesIt) {
  LevelRun run(kDriving, 1, GetParam());
  testing_support::TurnWatch turns(*run.t.world);
  DriveResult r = run.Autopilot(180, [&] { turns(); });
  ASSERT_TRUE(r.completed) << r;
  EXPECT_EQ(turns.passed(), turns.bends()) << "the truck took every bend";
  EXPECT_TRUE(turns.faults.empty()) << testing::PrintToString(turns.faults);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DrivingLevel, ::testing::Range(0, 10),
                         [](const auto& info) { return "level" + std::to_string(info.param + 1); });

// Whether the segment from a to b crosses the box of `collider` on the ground.
bool Crosses(engine::Vec3 a, engine::Vec3 b, const engine::BoxCollider& box) {
  const engine::Transform& place = box.gameObject().transform();
  engine::Vec3 p = place.InverseTransformPoint(a) - box.center, q = place.InverseTransformPoint(b) - box.center;
  float t0 = 0, t1 = 1;
  const float from[2] = {p.x, p.z}, to[2] = {q.x, q.z}, half[2] = {box.size.x / 2, box.size.z / 2};
  for (int axis = 0; axis < 2; ++axis) {
    float d = to[axis] - from[axis];
    if (std::fabs(d) < 1e-6f) {
      if (std::fabs(from[axis]) > half[axis]) return false;
      continue;
    }
    float ta = (-half[axis] - from[axis]) / d, tb = (half[axis] - from[axis]) / d;
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  return t0 < t1;
}

TEST(GarageLevel, TheArrowLeadsInThroughTheDoorNotThroughAWall) {
  LevelRun run(kParking, 1, 7);
  std::vector<const engine::BoxCollider*> walls;
  for (game::Hazard* h : run.InLevel<game::Hazard>())
    if (h->what == "garage wall") walls.push_back(h->gameObject().GetComponent<engine::BoxCollider>());
  ASSERT_EQ(walls.size(), 3u);
  const game::GoalArrow& arrow = *run.t.world->FindAll<game::GoalArrow>().at(0);
  int frames = 0, through = 0;
  DriveResult r = run.Autopilot(120, [&] {
    if (!arrow.pointer->activeSelf()) return;
    ++frames;
    engine::Vec3 at = run.Truck().transform().position();
    for (const engine::BoxCollider* wall : walls) through += Crosses(at, arrow.target(), *wall);
  });
  ASSERT_TRUE(r.completed) << r;
  EXPECT_GT(frames, 60 * 5);
  EXPECT_EQ(through, 0) << "frames the arrow pointed through a garage wall";
  // From the start the bay lies behind the garage's side wall.
  LevelRun fresh(kParking, 1, 7);
  engine::Vec3 bay = game::LevelGoals::PointOf(*fresh.t.world->FindAll<game::GoalArrow>().at(0)->goal());
  bool straightThroughAWall = false;
  for (const engine::BoxCollider* wall : walls)
    straightThroughAWall |= Crosses(fresh.Truck().transform().position(), bay, *wall);
  EXPECT_TRUE(straightThroughAWall) << "the level no longer tests what it should";
}

}  // namespace
}  // namespace levels
