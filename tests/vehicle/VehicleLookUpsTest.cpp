// How the autopilot and the play scripts find the level's route, the player's
// truck and its trailer among several: the first in load order that is active
// and enabled (and tagged "Player", and hitched to that truck).

#include <gtest/gtest.h>

#include "VehicleFixtures.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrailerAxle.h"

namespace vehicle_tests {
namespace {

// Three routes (the first inactive); an untagged rig before the player's rig,
// an untagged truck and an inactive spare player truck.
std::string Yard() {
  return OpenGround(
      TruckEntry("trailer_truck1.json", "OtherRig", R"(, "tag": "Untagged", "position": [-40, 0, 0])"),
      "," + TruckEntry("truck1.json", "Stranger", R"(, "tag": "Untagged", "position": [-20, 0, 0])") + "," +
          TruckEntry("truck1.json", "Spare", R"(, "active": false, "position": [20, 0, 0])") + "," +
          TruckEntry("trailer_truck1.json", "Rig", R"(, "position": [40, 0, 0])") + R"(,
      { "name": "RouteA", "active": false, "components": [ { "type": "Route" } ] },
      { "name": "RouteB", "components": [ { "type": "Route" } ] },
      { "name": "RouteC", "components": [ { "type": "Route" } ] })");
}

std::string NameOf(const engine::Component* c) { return c ? c->gameObject().name() : "none"; }

TEST(VehicleLookUps, TheFirstActiveRouteTruckAndTrailerInLoadOrder) {
  TestWorld t;
  LoadWithShippedTemplates(t, Yard());
  t.Frames(1);
  engine::World& w = *t.world;
  EXPECT_EQ(NameOf(engine::ActiveRoute(w)), "RouteB");
  engine::TruckController* truck = engine::PlayerTruck(w);
  EXPECT_EQ(NameOf(truck), "Rig");
  ASSERT_NE(truck, nullptr);
  engine::TrailerAxle* trailer = engine::TrailerOf(w, *truck);
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->gameObject().parent(), &t.Object("Rig")) << "not the other rig's trailer, which comes first";
  EXPECT_EQ(engine::TrailerOf(w, t.Get<engine::TruckController>("Stranger")), nullptr);

  t.Object("RouteB").SetActive(false);
  t.Get<engine::Route>("RouteC").SetEnabled(false);
  EXPECT_EQ(engine::ActiveRoute(w), nullptr);
  t.Object("RouteA").SetActive(true);
  EXPECT_EQ(NameOf(engine::ActiveRoute(w)), "RouteA");

  t.Object("Rig").SetActive(false);
  EXPECT_EQ(engine::PlayerTruck(w), nullptr) << "the stranger is not tagged, the spare is inactive";
  t.Object("Spare").SetActive(true);
  EXPECT_EQ(NameOf(engine::PlayerTruck(w)), "Spare");
}

}  // namespace
}  // namespace vehicle_tests
