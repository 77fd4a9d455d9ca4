#pragma once
// The on-screen gear control: forward or reverse.
//
// The selected gear lives in MobileControls, where the trucks read it. The
// control changes it through its buttons (Forward, Reverse, Toggle) and keeps
// the run's flag GearControl.reverse (VehicleFlags.h): true when moved to
// reverse, false when moved to forward, written only when the gear changes. So
// when something else clears the flag (the rear sensor does), it stays false
// until the player changes gear again, even though reverse is still selected.
//
// A control starts its level in forward gear (`startInForward`): a gear left in
// reverse at the end of the last level is not where a new one begins. That is a
// change of gear like any other and writes the flag.
//
// `forwardLook` and `reverseLook` are optional objects shown for the selected
// gear (the lit half of the control).

#include "platform/engine/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleFlags.h"

namespace engine {

class World;

class GearControl : public Behaviour {
  TRUCK_COMPONENT(GearControl)
 public:
  bool startInForward = true;
  Ref<GameObject> forwardLook;
  Ref<GameObject> reverseLook;

  void Start() override;
  void Update() override;

  // Button handlers.
  void Forward() { Select(Gear::Forward); }
  void Reverse() { Select(Gear::Reverse); }
  void Toggle();
  // Moves the control to `gear`; nothing happens when it is already there.
  void Select(Gear gear);
  Gear gear() const { return MobileControls::Of(world()).gear(); }

  static void Describe(Schema<GearControl>& s);

 private:
  void ShowGear();
};

// A gear control of `world` that a player could touch now: active and enabled.
GearControl* LiveGearControl(World& world);
// Whether `world` has a gear control at all, on screen or not.
bool HasGearControl(World& world);
// Changes gear as a driver would: through the live gear control when there is
// one (which keeps `reverse`), else in MobileControls alone. For every driver
// that is not a finger on the control: the autopilot, the desktop's keys.
void ShiftGear(World& world, Gear gear);

}  // namespace engine
