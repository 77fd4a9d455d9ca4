#pragma once
// The loading panel of the menu (`LoadindTruck`). When it first opens it asks
// for ads, then runs its bar up to 40 percent and loads the gameplay scene of
// the chosen mode: the menu's build index plus 1, 2 or 3 for "Mode" 3, 4 or 5.
// With any other mode it stops at 40 percent and loads nothing.
//
// The village modes use a second panel with the same script and
// `targetScene` set to the village scene's build index: that panel loads its
// target whatever the mode.

#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class TruckLoading_CT : public engine::Behaviour {
  TRUCK_COMPONENT(TruckLoading_CT)
 public:
  engine::Ref<engine::Image> loadingbar;
  engine::Ref<engine::Text> textindicator;
  float currentamount = 0;  // percent; the start value comes from the scene
  float speed = 0;          // percent per second, set in the scene
  // Build index to load once the bar is done; -1 picks the gameplay scene of
  // "Mode" as above.
  int targetScene = -1;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(engine::Schema<TruckLoading_CT>& s);

 private:
  static constexpr float kDone = 40.0f;

  // The build index to load now, if any.
  std::optional<int> SceneToLoad() const;

  bool scenemove = false;  // the load has been asked for
};

}  // namespace game
