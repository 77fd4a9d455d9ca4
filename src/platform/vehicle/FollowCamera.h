#pragma once
// The third-person camera behind the truck. It sits on the object that carries
// the view's Camera and moves that object, in LateUpdate, after the frame's
// physics and scripts have placed the truck. It follows the truck as the
// picture draws it, blended between physics steps (DrawnPlacements.h), so
// that truck and view move together in every frame.
//
// It follows the first object of `targets` that is active in the hierarchy, so
// one camera serves every truck of a scene and takes over a replacement (the
// village's CargoTruck for the truck and trailer it hides) the frame it appears.
//
// The view is an orbit about a point `height` m above the target, `distance` m
// away. `orbitX` is the view's heading relative to the truck's, in degrees: 0
// looks the way the truck faces, from behind it; positive turns the view towards
// the truck's right, which swings the camera round to its left; 180 looks back
// at the truck from ahead. `orbitY` is the view's angle down onto the point, in
// degrees above the horizontal. The orbit turns
// with the truck's heading, smoothed at `turnSmoothing` (1/s; 0 turns at once),
// so a turning truck swings into view instead of the world swinging round it. A
// new target is taken at once, without a swing, and so is a target that moved
// more than `kJump` m in one frame (put elsewhere by the level, not driven).
//
// So that the road ahead stays in view, the camera may look ahead of the truck:
// it stays on its orbit round the truck but looks at a point `lead` s of the
// truck's travel ahead of the orbit point (at most `maxLead` m), and the view's
// heading turns ahead of the truck's by its turn rate times `turnLead` s, so
// that in a turn the camera looks into the bend rather than lagging behind it
// while the truck swings across the picture. Both follow the truck with the
// same smoothing as the heading, and both are off (0) unless set. Backing up,
// the lead looks where the truck goes: behind it.
//
// While `cameradrop` is set (the village's unloading view), each time the view
// is worked out its orbit angles are set to 140 degrees horizontally and 2
// degrees vertically: a low view of the truck from ahead and to its left. The
// angles stay where they were put after the flag is cleared.
//
// The player's chosen view (CameraView.h) decides where the camera sits: the
// orbit above (behind the truck), a steeper and far higher orbit (`aboveAngle`
// degrees down from `aboveDistance` m, high above the yard), or the driver's
// seat: the target's `DriverEye` child, looking along the truck's heading and
// `cabTilt` degrees down, fixed to the cab (a truck without one is followed from
// behind). The unloading view (`cameradrop`) is a view from behind whatever was
// chosen.
//
// When the followed truck crashes (its CrashSensor), the view shakes for
// `shakeSeconds`, at most `shake` m off its place, the more the harder the
// crash, dying away fast.
//
// The smoothing runs on real frame time: the view is for the player's eyes, and
// it must finish turning while the game runs in slow motion (the unloading does
// at time scale 0.4, the completed level at 0.0001).

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CameraView.h"
#include "platform/vehicle/VehicleFlags.h"

namespace engine {

class FollowCamera : public Behaviour {
  TRUCK_COMPONENT(FollowCamera)
 public:
  std::vector<Ref<GameObject>> targets;
  float distance = 12;      // m from the orbit point
  float height = 2.5f;      // m above the target's origin
  float orbitX = 0;         // degrees of the view's heading from the truck's
  float orbitY = 15;        // degrees above the horizontal
  float turnSmoothing = 4;  // 1/s
  float lead = 0;           // s of travel the orbit point leads the truck by
  float maxLead = 10;       // m: at most this far
  float turnLead = 0;       // s of turning the view's heading leads the truck's by
  float shake = 0.35f;      // m the view shakes at most after a crash
  float shakeSeconds = 0.45f;
  float aboveDistance = 34;  // m from the orbit point, high above the yard
  float aboveAngle = 62;     // degrees down onto the truck
  float cabTilt = 6;         // degrees the view from the cab looks down

  static constexpr float kDropOrbitX = 140;
  static constexpr float kJump = 8;  // m in one frame
  static constexpr float kDropOrbitY = 2;

  void LateUpdate() override;
  // The object followed now (the first active target), or nullptr.
  GameObject* CurrentTarget() const;
  // The heading the view looks along now, degrees.
  float viewHeading() const { return viewHeading_; }
  // The view it showed at its last placing.
  CameraView view() const { return view_; }
  // How far a crash shook the view off its place at the last view, m (view axes).
  Vec3 shakeOffset() const { return shakeOffset_; }

  static void Describe(Schema<FollowCamera>& s);

 private:
  void Place(GameObject& target);
  void PlaceInCab(GameObject& target, const GameObject& eye);
  // Where the view is off its place now, shaken by the target's last crash.
  Vec3 Shaken(const GameObject& target) const;

  Ref<GameObject> followed_;
  float viewHeading_ = 0;
  Vec3 leadOffset_;  // where the orbit point is ahead of the truck, smoothed
  Vec3 lastAt_;      // the target's position at the last view
  Vec3 shakeOffset_;
  CameraView view_ = CameraView::Behind;
};

}  // namespace engine
