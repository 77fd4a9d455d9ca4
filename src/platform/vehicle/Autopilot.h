#pragma once
// Drives the player's truck along the level's Route through the same driving
// inputs a player uses: its own slot of MobileControls (InputSource::Autopilot)
// for gas, brake and steering, and the gear control for the gear. It never
// places the truck or touches its body: whatever the level does to a truck
// driven by hand, it does to a truck driven by the autopilot.
//
// Each fixed step it looks up
//   the route  the Route active in the hierarchy (the chosen level's), and
//   the truck  the active object tagged "Player" that has a TruckController,
// so a truck that replaces another (the village's CargoTruck) is driven on at
// once. While the truck's body is kinematic (a pickup, a drop or a hitch holds
// it on purpose) it lets go of everything and waits. When it gets a truck back
// (a new one, or the same one let go after being placed), it picks the route up
// again at the nearest of the next few legs, so a truck put down past a point
// does not turn back for it.
//
// Steering is pure pursuit: it aims at a point `lookahead` m (plus
// `lookaheadPerSpeed` s of travel) ahead along the route and steers the front
// wheels onto the arc through it, from the rear axle going forwards and from
// the rear axle backwards in reverse. An articulated truck reverses by its
// trailer: the pursuit picks the hitch angle that turns the trailer onto the
// route, and the tractor steers to hold that angle (a trailer pushed backwards
// folds away unless steered against, see TrailerAxle.h); backing, it looks at
// least one and a half trailer lengths ahead. That is good for straight and
// gently curving reverses, not for tight ones.
//
// Speed: each point's speed, slower where the pursuit arc is tight (at most
// `cornerAccel` of sideways acceleration), braking at `stopDecel` to stop at
// points with a wait, at the last one and where the direction changes, and
// otherwise to be at the next point's speed when it gets there. The gear is
// changed standing still.
//
// `hands` says how it works the controls: Analogue, any share of each pedal
// and of the steering, as a gamepad's triggers and stick give; or Keyboard, as
// a person on keys does (KeyboardHands.h): every control a key, down or up,
// pressed a reaction time after the person decided to.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/KeyboardHands.h"
#include "platform/vehicle/MobileControls.h"

namespace engine {

class Route;
class TrailerAxle;
class TruckController;
class Waypoint;
class World;

class Autopilot : public Behaviour {
  TRUCK_COMPONENT(Autopilot)
 public:
  enum class Hands { Analogue, Keyboard };

  Hands hands = Hands::Analogue;
  float lookahead = 6;             // m
  float lookaheadPerSpeed = 0.5f;  // s
  float cornerAccel = 2.5f;        // m/s^2
  float stopDecel = 2;             // m/s^2
  float trailerReverseSpeed = 2;   // m/s at most while pushing a trailer

  void FixedUpdate() override;
  void OnDisable() override;

  // Drove to the route's last point (and stands there).
  bool routeDone() const { return done_; }
  // Index of the point it drives to now (the number of points when done).
  int waypointIndex() const { return index_; }
  // Where it is, for messages: "driving to point 3 of 5 (\"Bay\")".
  const std::string& status() const { return status_; }

  static void Describe(Schema<Autopilot>& s);

 private:
  struct Steering {
    float steer = 0;      // input, -1 to 1
    float curvature = 0;  // 1/m of the pursuit arc
  };

  void Drive(TruckController& truck, const std::vector<Waypoint*>& points);
  bool Arrived(const std::vector<Waypoint*>& points, int i, Vec3 at) const;
  bool StopsAt(const std::vector<Waypoint*>& points, int i) const;
  Vec3 LegStart(const std::vector<Waypoint*>& points, int i) const;
  void Relocate(const std::vector<Waypoint*>& points, Vec3 at);
  Steering Pursue(TruckController& truck, const std::vector<Waypoint*>& points, bool reverse);
  Vec3 LookaheadPoint(const std::vector<Waypoint*>& points, Vec3 from, float distance) const;
  float WantedSpeed(TruckController& truck, const std::vector<Waypoint*>& points, const Steering& s,
                    bool reverse) const;
  void Control(float speedAhead, float wanted, float steer, float dt);
  void Output(DrivingInput input);
  void Idle(std::string why);

  Ref<Route> route_;
  Ref<TruckController> truck_;
  Ref<TrailerAxle> trailer_;
  Vec3 start_;
  bool started_ = false;
  int index_ = 0;
  bool relocate_ = false;
  bool held_ = false;
  bool waiting_ = false;
  float waitLeft_ = 0;
  bool done_ = false;
  float throttle_ = 0;  // the integral part of the speed control
  KeyboardHands keyboard_;
  std::string status_ = "not started";
};

// The player's truck: the first active object tagged "Player" with an enabled
// TruckController, or nullptr.
TruckController* PlayerTruck(World& world);
// The trailer that `truck` pulls now, or nullptr.
TrailerAxle* TrailerOf(World& world, const TruckController& truck);

template <>
struct EnumNames<Autopilot::Hands> {
  static constexpr std::array<std::pair<std::string_view, Autopilot::Hands>, 2> values{{
      {"Analogue", Autopilot::Hands::Analogue},
      {"Keyboard", Autopilot::Hands::Keyboard},
  }};
};

}  // namespace engine
