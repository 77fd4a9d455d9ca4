// The route of a level as a line on the ground: where the truck is along it,
// the way a truck faces on it, the part between two places, and the bends and
// gear changes ahead, which the guide warns of.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ModesSupport.h"
#include "objectives/RoutePath.h"
#include "platform/vehicle/Route.h"

using game::RoutePath;
using testing_support::TestWorld;

namespace {

// North 100 m, a corner of two pieces to the east (right), east 100 m, then
// backed 30 m to the west.
RoutePath CornerThenBack() {
  return RoutePath({{{0, 0, 0}},
                    {{0, 0, 100}},
                    {{6, 0, 106}},
                    {{12, 0, 108}},
                    {{112, 0, 108}},
                    {{82, 0, 108}, true}});
}

TEST(RoutePath, MeasuresAlongTheLineAndFindsTheNearestPlaceOnIt) {
  RoutePath line = CornerThenBack();
  EXPECT_NEAR(line.points()[1].along, 100, 1e-4);
  EXPECT_NEAR(line.Nearest({3, 0, 40}), 40, 1e-3) << "beside the first leg";
  EXPECT_NEAR(line.Off({3, 0, 40}, 40), 3, 1e-3);
  EXPECT_NEAR(line.Nearest({0, 5, -20}), 0, 1e-3) << "before the start: its first point";
  engine::Vec3 at = line.At(50);
  EXPECT_NEAR(at.z, 50, 1e-3);
  // The backed leg lies on the eastbound one: the window searched, or the
  // way the truck moves, decides which of them a place belongs to.
  const float stop = line.points()[4].along;
  const engine::Vec3 p{90, 0, 109};
  EXPECT_NEAR(line.Nearest(p, 0, stop), stop - 22, 1e-3);
  EXPECT_NEAR(line.Nearest(p, stop, line.length()), stop + 22, 1e-3);
  EXPECT_NEAR(line.Nearest(p, 0, line.length(), {5, 0, 0}), stop - 22, 1e-3) << "driving east";
  EXPECT_NEAR(line.Nearest(p, 0, line.length(), {-2, 0, 0}), stop + 22, 1e-3) << "backing west";
}

struct Heading {
  float along;
  float yaw;
  bool reverse;
};

class RouteHeading : public ::testing::TestWithParam<Heading> {};

TEST_P(RouteHeading, IsTheWayOfTravelOrItsOppositeWhenBacking) {
  RoutePath line = CornerThenBack();
  EXPECT_NEAR(line.TruckYawAt(GetParam().along), GetParam().yaw, 0.01f);
  EXPECT_EQ(line.ReverseAt(GetParam().along), GetParam().reverse);
}

// The backed leg runs from about 215 m to 245 m along.
INSTANTIATE_TEST_SUITE_P(Legs, RouteHeading,
                         ::testing::Values(Heading{50, 0, false}, Heading{104, 45, false}, Heading{180, 90, false},
                                           // Backing west, the truck still faces east.
                                           Heading{230, 90, true}));

TEST(RoutePath, GivesThePartBetweenTwoPlacesEitherWay) {
  RoutePath line = CornerThenBack();
  auto ahead = line.Between(50, 160);
  ASSERT_EQ(ahead.size(), 5u) << "both ends and the three corner points between";
  EXPECT_NEAR(ahead.front().z, 50, 1e-3);
  EXPECT_NEAR(ahead[1].z, 100, 1e-3);
  EXPECT_NEAR(ahead.back().x, 12 + (160 - line.points()[3].along), 1e-3);
  auto back = line.Between(160, 50);
  ASSERT_EQ(back.size(), ahead.size());
  EXPECT_NEAR(back.front().x, ahead.back().x, 1e-3);
  EXPECT_NEAR(back.back().z, 50, 1e-3);
}

struct BendCase {
  const char* name;
  RoutePath line;
  float from, reach;
  std::optional<float> at;  // where the bend starts, if one is found
  float degrees;            // its turn, right positive
};

void PrintTo(const BendCase& c, std::ostream* os) { *os << c.name; }

class Bends : public ::testing::TestWithParam<BendCase> {};

TEST_P(Bends, AreFoundAheadAsOneTurnPerCorner) {
  const BendCase& c = GetParam();
  auto bend = c.line.NextBend(c.from, c.reach, 30);
  ASSERT_EQ(bend.has_value(), c.at.has_value());
  if (!bend) return;
  EXPECT_NEAR(bend->along, *c.at, 1e-3);
  EXPECT_NEAR(bend->degrees, c.degrees, 0.5f);
}

RoutePath LeftTurn() { return RoutePath({{{0, 0, 0}}, {{0, 0, 50}}, {{-50, 0, 50}}}); }
RoutePath Wiggle() { return RoutePath({{{0, 0, 0}}, {{0, 0, 50}}, {{2, 0, 70}}, {{2, 0, 120}}}); }

INSTANTIATE_TEST_SUITE_P(
    Lines, Bends,
    ::testing::Values(BendCase{"corner_to_the_right", CornerThenBack(), 0, 150, 100.0f, 90},
                      BendCase{"corner_out_of_reach", CornerThenBack(), 0, 60, std::nullopt, 0},
                      BendCase{"corner_behind", CornerThenBack(), 110, 200, std::nullopt, 0},
                      BendCase{"left", LeftTurn(), 10, 100, 50.0f, -90},
                      BendCase{"a_slight_wiggle_is_no_bend", Wiggle(), 0, 120, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutePath, FindsWhereTheTruckChangesGear) {
  RoutePath line = CornerThenBack();
  float stop = line.points()[4].along;
  EXPECT_EQ(line.NextGearChange(0, 100), std::nullopt) << "out of reach";
  ASSERT_TRUE(line.NextGearChange(150, 100).has_value());
  EXPECT_NEAR(*line.NextGearChange(150, 100), stop, 1e-3);
  EXPECT_EQ(line.NextGearChange(stop + 1, 100), std::nullopt) << "past it";
}

TEST(RoutePath, IsTheLineOfARoutesWaypointsOnTheGround) {
  TestWorld t;
  t.Load(modes_support::Scene(R"(
    { "name": "Route", "components": [ { "type": "Route" } ],
      "children": [
        { "name": "A", "position": [0, 1, 0], "components": [ { "type": "Waypoint" } ] },
        { "name": "Sign", "position": [50, 0, 50] },
        { "name": "B", "position": [0, 1, 30], "components": [ { "type": "Waypoint" } ] },
        { "name": "C", "position": [0, 1, 10], "components": [ { "type": "Waypoint", "reverse": true } ] } ] })"));
  RoutePath line = RoutePath::Of(t.Get<engine::Route>("Route"));
  ASSERT_EQ(line.points().size(), 3u) << "its waypoints only";
  EXPECT_NEAR(line.length(), 50, 1e-3);
  EXPECT_EQ(line.points()[0].at.y, 0);
  EXPECT_TRUE(line.ReverseAt(40));
  EXPECT_NEAR(line.TruckYawAt(40), 0, 0.01f);
}

}  // namespace
