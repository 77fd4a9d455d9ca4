#pragma once
// The splash screen (build index 0): turns the sound on for this launch, runs
// its bar from 0 to 100 percent and then loads the next scene of the build
// list, the menu.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class SplashLoading_CT : public engine::Behaviour {
  TRUCK_COMPONENT(SplashLoading_CT)
 public:
  engine::Ref<engine::Image> loadingbar;
  engine::Ref<engine::Text> textindicator;

  void Start() override;
  void Update() override;

  static void Describe(engine::Schema<SplashLoading_CT>& s);

 private:
  static constexpr float kFull = 100.0f;

  float currentamount = 0;  // percent
  float speed = 0;          // percent per second, set in the scene
};

}  // namespace game
