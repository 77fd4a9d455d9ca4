/*
 * Carries gear changes from the buttons, Start and ShiftGear to the shared gear in MobileControls.
 * They meet in Select, which sets the gear first, then the run's flag, then the looks. The control
 * stores no gear of its own: the looks are worked out from the shared one at each Update.
 */
#include "platform/vehicle/GearControl.h"

#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace engine {

void GearControl::Start() {
  // MobileControls begins a run in Forward, so at the first level Select finds nothing to change
  // and leaves the flag unwritten.
  if (startInForward) Select(Gear::Forward);
  ShowGear();
}

// The gear may change without this control (another one, the desktop's keys):
// the looks follow whatever is selected.
void GearControl::Update() { ShowGear(); }

void GearControl::Toggle() { Select(gear() == Gear::Forward ? Gear::Reverse : Gear::Forward); }

void GearControl::Select(Gear wanted) {
  MobileControls& controls = MobileControls::Of(world());
  if (controls.gear() == wanted) return;
  controls.SetGear(wanted);
  VehicleFlags::Of(world()).gearControl.reverse = wanted == Gear::Reverse;
  ShowGear();
}

void GearControl::ShowGear() {
  bool inReverse = gear() == Gear::Reverse;
  // True when the look is on in reverse or off in forward, so SetActive is called only on a real
  // change. An unset look is skipped.
  if (forwardLook && forwardLook->activeSelf() == inReverse) forwardLook->SetActive(!inReverse);
  if (reverseLook && reverseLook->activeSelf() != inReverse) reverseLook->SetActive(inReverse);
}

GearControl* LiveGearControl(World& world) {
  return world.FindFirst<GearControl>([](const GearControl& g) { return g.isActiveAndEnabled(); });
}

bool HasGearControl(World& world) { return world.FindFirst<GearControl>() != nullptr; }

void ShiftGear(World& world, Gear gear) {
  if (GearControl* control = LiveGearControl(world))
    control->Select(gear);
  else
    MobileControls::Of(world).SetGear(gear);
}

void GearControl::Describe(Schema<GearControl>& s) {
  s.Field("startInForward", &GearControl::startInForward)
      .Field("forwardLook", &GearControl::forwardLook)
      .Field("reverseLook", &GearControl::reverseLook)
      .Method("Forward", &GearControl::Forward)
      .Method("Reverse", &GearControl::Reverse)
      .Method("Toggle", &GearControl::Toggle);
}

TRUCK_REGISTER(GearControl)

}  // namespace engine
