#pragma once
// The fail panel's line that says why the level was lost, written each time the
// panel opens, from what the truck met (Hazard):
//
//   a parking judge's hits used up   "3 hits: 2 cones and a wall"
//   a red zone, the water            the failText of the one met last
//                                    ("The truck drove into a red zone")
//
// With nothing to blame (nothing met that ends a level) the line keeps the
// scene's own words.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class FailReason : public engine::Behaviour {
  TRUCK_COMPONENT(FailReason)
 public:
  engine::Ref<engine::Text> text;

  void Awake() override;
  void OnEnable() override;

  // What ended the level being played, or an empty text.
  static std::string Of(engine::World& world);

  static void Describe(engine::Schema<FailReason>& s);

 private:
  std::string sceneText_;
};

}  // namespace game
