// Every level of the shipped gameplay scenes has an edge: its play area holds
// the whole course, and a truck that leaves it is put back on the course (at
// the last goal it reached, or at the start) with a notice, and nothing else:
// no failure, no completion, nothing written to the store.

#include <gtest/gtest.h>

#include <string>

#include "LevelDrive.h"
#include "objectives/CheckpointController.h"
#include "objectives/LevelGoals.h"
#include "objectives/PlayArea.h"
#include "objectives/RoutePath.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"
#include "session/ArcadeMode.h"
#include "session/Driving_Trans_Mode.h"

namespace levels {
namespace {

// Checks the edge of the shipped levels from two sides. The parameterized test measures that the
// start, the route and the goals lie within the play area, and the Edge tests then move the truck
// out by hand and step frames until the area has put it back. They share Outside for the place to
// move to, and read the outcome from the truck's pose, the area's reset count and the notice. A
// frame must run after each move, since the reset happens during the frames and not in
// SetPosition.
class EveryLevelsArea : public ::testing::TestWithParam<LevelId> {};

// Start, route and goals lie well inside the edge (10 m at least), so that
// driving the course never counts as leaving it.
TEST_P(EveryLevelsArea, HoldsTheWholeCourseWithRoomToSpare) {
  LevelRun run(*GetParam().mode, 1, GetParam().level);
  auto areas = run.InLevel<game::PlayArea>();
  ASSERT_EQ(areas.size(), 1u);
  const game::PlayArea& area = *areas[0];
  ASSERT_TRUE(area.start);
  // The second argument is the margin in metres: a point closer than 10 m to the edge counts as
  // outside here.
  auto inside = [&](engine::Vec3 at) { return area.Contains(at, 10); };
  EXPECT_TRUE(inside(area.start->transform().position()));
  EXPECT_TRUE(inside(run.Truck().transform().position())) << "the truck starts inside";
  for (auto* route : run.InLevel<engine::Route>())
    for (auto* point : route->Waypoints())
      EXPECT_TRUE(inside(point->transform().position())) << point->gameObject().path();
  game::LevelGoals goals;
  goals.Collect(*run.t.world, &run.Level());
  // Without this the loop below would pass for a level in which no goal was found.
  EXPECT_FALSE(goals.goals().empty());
  for (const auto& goal : goals.goals()) EXPECT_TRUE(inside(game::LevelGoals::PointOf(goal))) << goal.object->path();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevelsArea, ::testing::ValuesIn(EveryFixedLevel()), LevelName);

// Somewhere well outside `area`, beside the truck's way.
engine::Vec3 Outside(const game::PlayArea& area) {
  // The point is given in the area's own axes, so it stays outside however the area is turned:
  // with a width of 100 m it lies 70 m from the middle, 20 m past the side.
  return area.transform().TransformPoint({area.size.x / 2 + 20, 0, 0});
}

TEST(Edge, ATruckThatLeavesBeforeAnyGoalIsPutBackStillAtTheStartWithANotice) {
  LevelRun run(kParking, 1, 0);
  game::PlayArea& area = *run.InLevel<game::PlayArea>().at(0);
  engine::GameObject& truck = run.Truck();
  auto& body = *truck.GetComponent<engine::Rigidbody>();
  engine::GameObject& notice = run.Object("EdgeNotice");
  // A copy taken before the truck leaves, to be compared with the store after the reset.
  auto stored = run.t.store->values();

  truck.transform().SetPosition(Outside(area));
  // An odd heading and a speed of 8 make sure that the reset has to restore the rotation and stop
  // the body, not only move it.
  truck.transform().SetRotation(engine::Quat::Yaw(123));
  body.SetVelocity(truck.transform().forward() * 8.0f);
  run.t.Frames(1);
  engine::Vec3 start = area.start->transform().position();
  EXPECT_LT((truck.transform().position() - start).Length(), 0.5f);
  EXPECT_NEAR(truck.transform().rotation().YawDegrees(), area.start->transform().rotation().YawDegrees(), 0.5f);
  EXPECT_LT(body.velocity().Length(), 0.5f) << "put back standing";
  EXPECT_EQ(area.resets(), 1);
  ASSERT_TRUE(notice.activeSelf());
  EXPECT_EQ(run.t.Get<engine::Text>("EdgeNoticeText").text, game::PlayArea::kBackAtStart);

  run.t.Seconds(3);
  EXPECT_FALSE(notice.activeSelf()) << "a short notice";
  // Still one: the place the truck is put back to lies inside, so the reset does not set off
  // another.
  EXPECT_EQ(area.resets(), 1);
  EXPECT_FALSE(run.Object("FailPanel").activeSelf());
  EXPECT_FALSE(run.Object("CompletePanel").activeSelf());
  EXPECT_FALSE(run.t.flags().arcadeMode.isFailed);
  EXPECT_EQ(run.t.store->values(), stored) << "no progress key written";
  // And the level goes on to its end as before.
  DriveResult r = run.Autopilot(120);
  EXPECT_TRUE(r.completed) << r;
}

TEST(Edge, ATruckThatLeavesAfterACheckpointIsPutBackThereFacingAlongTheRouteAndFinishesTheLevel) {
  LevelRun run(kDriving, 1, 2);
  game::PlayArea& area = *run.InLevel<game::PlayArea>().at(0);
  run.StartAutopilot();
  auto checkpoints = run.InLevel<game::CheckpointController>();
  ASSERT_GE(checkpoints.size(), 2u);
  engine::GameObject& first = checkpoints[0]->gameObject();
  // Drives until the checkpoint switches itself off, for at most 3600 frames, so that a stuck
  // truck fails the assertion below and does not hang the test.
  for (int i = 0; i < 60 * 60 && first.activeSelf(); ++i) run.t.Frames(1);
  ASSERT_FALSE(first.activeSelf()) << "the first checkpoint was passed";
  run.t.Seconds(1);

  engine::GameObject& truck = run.Truck();
  truck.transform().SetPosition(Outside(area));
  run.t.Frames(2);
  EXPECT_LT((truck.transform().position() - first.transform().position()).Length(), 0.5f);
  // The heading expected is that of the route at its point nearest to the checkpoint, not that of
  // the checkpoint object.
  game::RoutePath line = game::RoutePath::Of(*run.InLevel<engine::Route>().at(0));
  float along = line.Nearest(first.transform().position());
  EXPECT_NEAR(truck.transform().rotation().YawDegrees(), line.TruckYawAt(along), 0.5f);
  EXPECT_EQ(run.t.Get<engine::Text>("EdgeNoticeText").text, game::PlayArea::kBackAtGoal);
  EXPECT_FALSE(first.activeSelf()) << "a goal reached stays reached";
  EXPECT_TRUE(checkpoints[1]->gameObject().activeSelf());
  // The autopilot started above is still on and has to find its way from the checkpoint.
  DriveResult r = run.Run(150);
  EXPECT_TRUE(r.completed) << r;
  EXPECT_EQ(area.resets(), 1);
}

TEST(Edge, ATrailerIsPutBackStraightBehindItsTractor) {
  LevelRun run(kTrailer, 1, 0);
  game::PlayArea& area = *run.InLevel<game::PlayArea>().at(0);
  engine::GameObject& trailer = run.Object("Car1/Trailer");
  // The pose relative to the parent, taken before any frame; the reset must bring it back wherever
  // the tractor ends up.
  engine::Quat straight = trailer.transform().localRotation();
  engine::Vec3 behind = trailer.transform().localPosition();
  run.t.Frames(1);
  trailer.transform().SetLocalRotation(engine::Quat::Yaw(50));
  run.Truck().transform().SetPosition(Outside(area));
  run.t.Frames(2);
  EXPECT_EQ(area.resets(), 1);
  EXPECT_LT(std::fabs(trailer.transform().localRotation().YawDegrees() - straight.YawDegrees()), 1.0f);
  EXPECT_LT((trailer.transform().localPosition() - behind).Length(), 0.2f);
}

TEST(Edge, ATruckTheLevelHoldsIsNotMoved) {
  LevelRun run(kParking, 1, 0);
  game::PlayArea& area = *run.InLevel<game::PlayArea>().at(0);
  engine::GameObject& truck = run.Truck();
  // A kinematic body stands for a truck held by the level; the area must neither move it nor count
  // a reset.
  truck.GetComponent<engine::Rigidbody>()->SetKinematic(true);
  engine::Vec3 away = Outside(area);
  truck.transform().SetPosition(away);
  run.t.Frames(3);
  EXPECT_EQ(area.resets(), 0);
  EXPECT_LT((truck.transform().position() - away).Length(), 0.01f);
}

}  // namespace
}  // namespace levels
