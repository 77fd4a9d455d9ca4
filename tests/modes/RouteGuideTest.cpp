// The guide on a small course: a road north, a corner to the east and a
// checkpoint beyond it, with the truck placed by hand. The way painted from the
// truck follows the road to the checkpoint, the notice warns of the corner,
// tells a truck that drove past the checkpoint to turn back, and the arrow
// points along the way rather than across the corner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModesSupport.h"
#include "objectives/GoalArrow.h"
#include "objectives/GuideMap.h"
#include "objectives/RouteGuide.h"
#include "platform/engine/GroundPath.h"
#include "platform/engine/MapView.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Rigidbody.h"

using testing_support::TestWorld;

namespace {

// The road: (0, 0) north to (0, 100), round a corner to (12, 112), east to
// (150, 112); the checkpoint stands across it at (80, 112).
std::string Course(const std::string& waypoints, const std::string& checkpointAt) {
  return R"(
  { "name": "Truck", "tag": "Player", "position": [0, 0, 10],
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 6] } ] },
  { "name": "CP", "position": )" + checkpointAt + R"(,
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [10, 3, 2] },
                    { "type": "CheckpointController", "checkpoints": ["CP"] } ] },
  { "name": "Route", "components": [ { "type": "Route" } ], "children": [ )" + waypoints + R"( ] },
  { "name": "Guide",
    "components": [ { "type": "RouteGuide", "trucks": ["Truck"], "path": "./Way", "notice": "Notice",
                      "noticeText": "Notice" },
                    { "type": "GoalArrow", "trucks": ["Truck"], "pointer": "./Pointer", "guide": "." } ],
    "children": [ { "name": "Way", "components": [ { "type": "GroundPath" } ] }, { "name": "Pointer" } ] },
  { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
    { "name": "Notice", "active": false, "rect": { "anchor": "top", "size": [500, 50] },
      "components": [ { "type": "Text" } ] },
    { "name": "Map", "rect": { "anchor": "top-right", "size": [200, 200] },
      "components": [ { "type": "MapView", "span": 200 },
                      { "type": "GuideMap", "map": ".", "guide": "Guide", "trucks": ["Truck"], "roads": ["Roads"] } ] } ] },
  { "name": "Roads", "children": [
    { "name": "NorthRoad", "position": [0, 0, 60],
      "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [10, 0, 120] } ] },
    { "name": "EastRoad", "position": [80, 0, 112],
      "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [160, 0, 10] },
                      { "type": "MeshRenderer", "shape": "box", "size": [160, 0.1, 0.3] } ] } ] },)";
}

const char* kCornerRoute = R"(
    { "name": "W0", "position": [0, 0, 0], "components": [ { "type": "Waypoint" } ] },
    { "name": "W1", "position": [0, 0, 100], "components": [ { "type": "Waypoint" } ] },
    { "name": "W2", "position": [12, 0, 112], "components": [ { "type": "Waypoint" } ] },
    { "name": "W3", "position": [150, 0, 112], "components": [ { "type": "Waypoint" } ] })";

struct Guided {
  TestWorld t;
  explicit Guided(const std::string& waypoints = kCornerRoute, const std::string& checkpointAt = "[80, 0, 112]") {
    t.Load(modes_support::Scene(Course(waypoints, checkpointAt)));
    t.Frames(1);
  }
  game::RouteGuide& guide() { return t.Get<game::RouteGuide>("Guide"); }
  engine::GameObject& truck() { return t.Object("Truck"); }
  // Puts the truck at (x, z) facing `yaw`, moving at `speed` m/s that way, and runs a frame.
  void Place(float x, float z, float yaw, float speed = 0) {
    truck().transform().SetPosition({x, 0, z});
    truck().transform().SetRotation(engine::Quat::Yaw(yaw));
    truck().GetComponent<engine::Rigidbody>()->SetVelocity(truck().transform().forward() * speed);
    t.Frames(1);
  }
  std::string notice() {
    return t.Object("Notice").activeSelf() ? t.Get<engine::Text>("Notice").text.get() : std::string("(hidden)");
  }
};

struct Spot {
  const char* name;
  float x, z, yaw;
  const char* says;
  float speed = 0;
};

class Notice : public ::testing::TestWithParam<Spot> {};

TEST_P(Notice, SaysWhatComesOnTheWay) {
  Guided g;
  const Spot& s = GetParam();
  g.Place(s.x, s.z, s.yaw, s.speed);
  EXPECT_EQ(g.notice(), s.says);
}

INSTANTIATE_TEST_SUITE_P(
    Course, Notice,
    ::testing::Values(Spot{"corner_far_ahead", 0, 2, 0, "(hidden)"}, Spot{"corner_ahead", 0, 40, 0, "Turn right in 60 m"},
                      Spot{"corner_close", 0, 78, 0, "Turn right in 20 m"},
                      Spot{"at_the_corner", 0, 92, 0, "Turn right now"},
                      Spot{"round_the_corner", 40, 112, 90, "(hidden)"},
                      Spot{"past_the_checkpoint", 120, 112, 90, "Turn back to the checkpoint"},
                      Spot{"on_past_the_corner", 0, 130, 0, "Turn back to the checkpoint"},
                      Spot{"turned_round_at_the_corner", 0, 80, 180, "Turn back to the checkpoint"},
                      // Turned too soon: in the field as near to both roads, driving
                      // east beside the one it should be on: on, not back.
                      Spot{"beside_the_road_it_turned_for", 17, 95, 90, "Turn right now", 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteGuide, PaintsTheWayAlongTheRoadFromTheTruckToTheCheckpoint) {
  Guided g;
  g.Place(0, 30, 0);
  ASSERT_TRUE(g.guide().guiding());
  const auto& points = g.t.Get<engine::GroundPath>("Guide/Way").points;
  ASSERT_GE(points.size(), 4u);
  EXPECT_NEAR(points.front().z, 30, 1e-3) << "from the truck";
  // Up the road, round the corner, not across the field between.
  EXPECT_NEAR(points[2].x, 0, 1e-3);
  EXPECT_NEAR(points[2].z, 100, 1e-3);
  EXPECT_NEAR(points.back().x, 80, 1e-3) << "to where the road passes the checkpoint";
  EXPECT_NEAR(points.back().z, 112, 1e-3);
  for (const engine::Vec3& p : points) EXPECT_TRUE(p.x <= 0.01f || p.z >= 99.99f) << "off the road at " << p.x << ", " << p.z;
}

TEST(RouteGuide, TheArrowPointsUpTheRoadNotAcrossTheCorner) {
  Guided g;
  g.Place(0, 60, 0);
  const auto& arrow = g.t.Get<game::GoalArrow>("Guide");
  ASSERT_TRUE(arrow.goal());
  // The checkpoint lies half right, across the field; the road goes straight on.
  EXPECT_NEAR(arrow.target().x, 0, 1e-3);
  EXPECT_NEAR(arrow.target().z, 60 + arrow.aimAhead, 1e-2);
  g.Place(0, 98, 0);
  EXPECT_GT(arrow.target().x, 1) << "round the corner";
}

TEST(RouteGuide, ShowsNothingForATruckTheLevelHolds) {
  Guided g;
  g.Place(0, 40, 0);
  ASSERT_EQ(g.notice(), "Turn right in 60 m");
  g.truck().GetComponent<engine::Rigidbody>()->SetKinematic(true);
  g.t.Frames(1);
  EXPECT_FALSE(g.guide().guiding());
  EXPECT_EQ(g.notice(), "(hidden)");
  EXPECT_TRUE(g.t.Get<engine::GroundPath>("Guide/Way").points.empty());
  EXPECT_FALSE(g.t.Get<engine::MapView>("Canvas/Map").enabled()) << "no map over the level's fade";
  g.truck().GetComponent<engine::Rigidbody>()->SetKinematic(false);
  g.t.Frames(1);
  EXPECT_TRUE(g.t.Get<engine::MapView>("Canvas/Map").enabled());
}

// A yard: in past the mouth of a bay to a stop, then backed down the same line
// into it (the bay is a checkpoint here).
const char* kBackInRoute = R"(
    { "name": "W0", "position": [0, 0, 0], "components": [ { "type": "Waypoint" } ] },
    { "name": "W1", "position": [0, 0, 80], "components": [ { "type": "Waypoint" } ] },
    { "name": "W2", "position": [0, 0, 40], "components": [ { "type": "Waypoint", "reverse": true } ] })";

TEST(RouteGuide, WarnsOfTheStopToReverseAndFollowsTheBackedLegOverTheSameLine) {
  Guided g(kBackInRoute, "[0, 0, 45]");
  g.Place(0, 62, 0, 5);
  EXPECT_EQ(g.notice(), "Stop and reverse in 20 m");
  float forwards = g.guide().progress();
  g.Place(0, 79, 0, 1);
  g.Place(0, 70, 0, -2);  // backing: moving south, facing north
  EXPECT_GT(g.guide().progress(), 80) << "on the backed leg, not back on the way in (" << forwards << ")";
}

TEST(GuideMap, ShowsTheRoadsTheWayAndTheGoalRoundTheTruckHeadingUp) {
  Guided g;
  g.Place(0, 60, 0);
  const auto& map = g.t.Get<engine::MapView>("Canvas/Map");
  ASSERT_EQ(map.roads.size(), 2u) << "the two road surfaces, not the painted line";
  EXPECT_NEAR(map.roads[0].width, 10, 1e-3);
  EXPECT_NEAR(std::fabs(map.roads[0].to.z - map.roads[0].from.z), 120, 1e-3);
  EXPECT_TRUE(map.showVehicle);
  EXPECT_TRUE(map.showGoal);
  EXPECT_EQ(map.way.size(), g.guide().way().size());
  engine::Vec2 ahead = map.ToMap({0, 0, 110});
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(ahead.y, 50.0f / 200, 1e-4) << "up the map is the way the truck faces";
  // Facing east, the checkpoint straight ahead is up the map, the road north to the left.
  g.Place(40, 112, 90);
  EXPECT_NEAR(map.ToMap({80, 0, 112}).x, 0, 1e-4);
  EXPECT_GT(map.ToMap({80, 0, 112}).y, 0);
  EXPECT_LT(map.ToMap({0, 0, 112}).y, 0);
  EXPECT_LT(map.ToMap({40, 0, 150}).x, 0) << "north is on the left";
}

}  // namespace
