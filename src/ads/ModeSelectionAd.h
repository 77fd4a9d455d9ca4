#pragma once
// On the mode selection panel: each time the panel opens, an interstitial
// attempt through the facade (when there is one).

#include "platform/engine/Behaviour.h"

namespace game {

class ModeSelectionAd : public engine::Behaviour {
  TRUCK_COMPONENT(ModeSelectionAd)
 public:
  void OnEnable() override;
};

}  // namespace game
