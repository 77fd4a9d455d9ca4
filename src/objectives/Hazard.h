#pragma once
// Something in a level that counts against the player when the truck meets it:
// a cone or a wall (a hit), a house or a building (a crash), a red zone or the
// water (the end of the level). It sits on the object whose collider the truck
// meets, and counts the meetings with the truck (tag "Player"): each start of
// touching it (a solid collider) or each entry into it (a trigger volume).
//
//   what      what it is, as the fail panel names it: "cone", "wall", "water"
//   failText  what the fail panel says when meeting it ended the level ("The
//             truck went into the water"); empty for what is only ever a hit
//   onMeet    called on each meeting (the village's water: the session's FAil)
//
// onMeet waits while the level holds its fails: a truck that the level's edge
// has just put back on the course is not failed by where it was put before it
// has moved again (PlayArea::HoldsFails).
//
// The run's rating takes the meetings with solid hazards as the hits taken
// (RunRating), and the fail panel tells from the meetings what ended the level
// (FailReason).

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/core/MethodBinding.h"

namespace game {

class Hazard : public engine::Behaviour {
  TRUCK_COMPONENT(Hazard)
 public:
  std::string what;
  std::string failText;
  engine::MethodBindings onMeet;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  // How many times the truck has met it since it started.
  int meetings() const { return meetings_; }
  // When it was met last, in the order of all meetings of the run (0: never).
  uint64_t lastMet() const { return lastMet_; }
  // Whether the truck runs into it (a collider that is not a trigger volume).
  bool solid() const;

  static void Describe(engine::Schema<Hazard>& s);

 private:
  void Met(const engine::GameObject& other);

  int meetings_ = 0;
  uint64_t lastMet_ = 0;
};

}  // namespace game
