// A level point holds the truck by making its body kinematic (often from its
// trigger handler) and lets it go later, often while the truck is still inside.
// The truck then weighs and drives as before, and the trigger events still come
// in order: each enter has its exit before the next enter, none told twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleFixtures.h"
#include "platform/physics/Collider.h"

namespace vehicle_tests {
namespace {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Holds whatever body enters it, at once, from inside the event.
class Grab : public engine::Behaviour {
  TRUCK_COMPONENT(Grab)
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    Events().push_back("enter");
    if (auto* body = other.attachedRigidbody()) body->SetKinematic(true);
  }
  void OnTriggerExit(engine::Collider&) override { Events().push_back("exit"); }
};
TRUCK_REGISTER(Grab)

TEST(HeldTruck, TriggerEventsStayInOrderWhenATruckIsHeldAndLetGoInside) {
  TestWorld t;
  t.Load(R"({ "name": "held", "objects": [
    { "name": "Truck", "tag": "Player", "position": [0, 0, -6],
      "components": [ { "type": "Rigidbody", "mass": 4000, "linearDamping": 0 },
                      { "type": "BoxCollider", "size": [2, 2, 4] } ] },
    { "name": "Pickup", "components": [ { "type": "BoxCollider", "size": [6, 2, 10], "isTrigger": true },
                                        { "type": "Grab" } ] } ] })");
  Events().clear();
  auto& body = t.Get<engine::Rigidbody>("Truck");
  body.SetVelocity({0, 0, 6});
  t.Seconds(1);
  ASSERT_TRUE(body.isKinematic());
  float heldAt = t.Object("Truck").transform().position().z;
  t.Seconds(1);
  body.SetKinematic(false);  // let go, still inside
  t.Seconds(1);
  EXPECT_NEAR(t.Object("Truck").transform().position().z, heldAt, 1e-3);
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "enter");
  for (size_t i = 1; i < Events().size(); ++i) EXPECT_NE(Events()[i], Events()[i - 1]) << "event " << i;
}

TEST(HeldTruck, WeighsWhatItDidOnceLetGo) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck2.json")));
  t.Frames(1);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  float inertia = body.inertia();
  auto speedAfterASecondOfGas = [&] {
    Controls(t).Press(engine::DrivingButton::Gas);
    t.Seconds(1);
    Controls(t).Release(engine::DrivingButton::Gas);
    float v = t.Get<engine::TruckController>("Truck").forwardSpeed();
    body.SetVelocity({});
    return v;
  };
  float before = speedAfterASecondOfGas();
  body.SetKinematic(true);
  t.Frames(10);
  body.SetKinematic(false);
  EXPECT_NEAR(body.inertia(), inertia, 1e-3f * inertia);
  EXPECT_NEAR(speedAfterASecondOfGas(), before, 0.02f);
}

}  // namespace
}  // namespace vehicle_tests
