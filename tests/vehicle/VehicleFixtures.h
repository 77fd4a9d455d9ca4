#pragma once
// Shared pieces of the vehicle tests: scenes that use the shipped truck
// templates, a few small level scripts standing in for the game's, and ways to
// watch a truck.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/TruckController.h"
#include "support/TestWorld.h"

namespace vehicle_tests {

using testing_support::TestWorld;

// Loads `json` as the active scene with the shipped scene folder as its base, so
// that "templates/vehicles/..." are the game's own templates.
engine::Scene& LoadWithShippedTemplates(TestWorld& t, const std::string& json);

// A scene of flat open ground holding `truckEntry` (a JSON object entry) and
// whatever `more` adds (further entries, comma first).
std::string OpenGround(const std::string& truckEntry, const std::string& more = "");

// The shipped truck templates, by file, with the name the tests give them.
struct ShippedTruck {
  const char* file;      // under scenes/templates/vehicles/
  bool articulated;
};
inline constexpr ShippedTruck kShippedTrucks[] = {
    {"truck1.json", false},        {"truck2.json", false},        {"truck3.json", false},
    {"trailer_truck1.json", true}, {"trailer_truck2.json", true}, {"trailer_truck3.json", true},
};
inline void PrintTo(const ShippedTruck& truck, std::ostream* os) { *os << truck.file; }
std::string TruckEntry(const std::string& file, const std::string& name = "Truck", const std::string& extra = "");

inline engine::MobileControls& Controls(testing_support::TestWorld& t) { return engine::MobileControls::Of(*t.world); }

// Sideways speed of the ground point at `local` (truck axes) of `object`'s body.
float SidewaysSpeedAt(TestWorld& t, const std::string& object, engine::Vec3 local);
float Heading(TestWorld& t, const std::string& object);

// --- stand-ins for level scripts -----------------------------------------------------

// Activates `target` when the truck (tag "Player") enters this trigger: the
// level's end shown by a completion panel.
class ShowOnArrival : public engine::Behaviour {
  TRUCK_COMPONENT(ShowOnArrival)
 public:
  engine::Ref<engine::GameObject> target;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::Schema<ShowOnArrival>& s);
};

// The shape of the village's hitch point: on the truck's entry it holds the
// truck (kinematic), and `delay` seconds later hides it and puts `replacement`
// at this point's placement, turned to `heading`.
class SwapPoint : public engine::Behaviour {
  TRUCK_COMPONENT(SwapPoint)
 public:
  engine::Ref<engine::GameObject> replacement;
  float delay = 1.2f;
  float heading = 0;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::Schema<SwapPoint>& s);

 private:
  engine::Sequence Swap(engine::Ref<engine::GameObject> truck);
  bool used_ = false;
};

// Holds the truck (kinematic) for `hold` seconds on its entry, as a pickup does,
// then lets it go where it stands; like the pickup, it switches its own trigger
// off so that it is not entered again.
class HoldPoint : public engine::Behaviour {
  TRUCK_COMPONENT(HoldPoint)
 public:
  float hold = 2;
  int holds = 0;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::Schema<HoldPoint>& s);

 private:
  engine::Sequence Hold(engine::Ref<engine::Rigidbody> body);
};

}  // namespace vehicle_tests
