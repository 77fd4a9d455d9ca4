#pragma once
// DropPassengers_CT: the drop point of a village level. When the truck drives
// into its trigger, the point stops it and unloads it behind the fade screen:
// the truck is put at `Dropposition`, its load goes and the goods stand at the
// point, the world turns to slow motion (0.4) while the camera swings round to
// the unloading view, and then the session manager completes the level.
//
// Every wait is in scaled time, so the slow motion stretches the end of the
// sequence: at a prior time scale of 1, LevelComplete follows the entry by
// 3.3 s + (1 + 1.6) s / 0.4 = 9.8 s of real time.

#include "objectives/GoodsPickup.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/SessionFlags.h"

namespace game {

class DropPassengers_CT : public engine::Behaviour {
  TRUCK_COMPONENT(DropPassengers_CT)
 public:
  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::GameObject> controlbtns;
  engine::Ref<engine::GameObject> FinishParticle;
  engine::Ref<engine::GameObject> goods;
  engine::Ref<engine::GameObject> levelcompsound;  // sounds when activated
  engine::Ref<engine::GameObject> Dropposition;
  cargo_point::Objects TruckGoods;
  bool triggercheck = false;  // this point has been entered

  static constexpr double kSlowMotion = 0.4;
  // Scaled seconds between the steps of the unloading sequence.
  static constexpr double kBeforeFade = 1.0;
  static constexpr double kFadeToPlace = 2.3;
  static constexpr double kPlaceToView = 1.0;
  static constexpr double kViewToComplete = 1.6;
  static constexpr double kHoldViewAfterComplete = 0.002;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence MoveForward();

  static void Describe(engine::Schema<DropPassengers_CT>& s);

 private:
  SessionFlags& flags() const { return SessionFlags::Of(world()); }

  engine::Ref<engine::GameObject> truck;
  engine::Ref<engine::GameObject> TruckloadGoods;
};

}  // namespace game
