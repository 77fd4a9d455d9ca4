#pragma once
// Tells when the truck crashes, so that the player feels it: the follow camera
// shakes, the HUD flashes (CrashFlash) and `sound` plays, louder for a harder
// crash. It sits on the truck's object; a trailer's own sensor passes its
// crashes on to the truck it hangs under.
//
// A crash is a touch of anything solid outside the rig (a wall, a house, a
// parked car, a lamp post) that takes at least `minImpact` m/s off the truck's
// speed in the step it happens: the jolt the driver feels. A cone knocked over
// or a kerb brushed at walking pace jolts nothing and is no crash. Its strength
// runs from 0 at `minImpact` to 1 at `fullImpact`.
//
// The times are on the real clock: the effects are for the player's eyes and
// ears, and run their course in slow motion too.

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class CrashSensor : public Behaviour {
  TRUCK_COMPONENT(CrashSensor)
 public:
  Ref<AudioSource> sound;
  float minImpact = 1.2f;   // m/s of speed lost in one step
  float fullImpact = 8.0f;  // m/s

  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  // Whether a crash has happened, its strength (0 to 1) and how long ago (s of real time).
  bool crashed() const { return crashes_ > 0; }
  int crashes() const { return crashes_; }
  float strength() const { return strength_; }
  double secondsSince() const;

  static void Describe(Schema<CrashSensor>& s);

 private:
  void Report(float strength);
  bool PartOfTheRig(const GameObject& other) const;

  Vec3 velocityBefore_;  // the body's velocity when the step began
  int crashes_ = 0;
  float strength_ = 0;
  double at_ = 0;  // real time of the last crash
};

}  // namespace engine
