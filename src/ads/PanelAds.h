#pragma once
// What a panel that carries ads does through the facade (when there is one):
// on opening, an interstitial attempt, the medium rectangle shown, the top
// banner hidden and shown again; on closing, the medium rectangle hidden.
// SettingAds and FAilPuseComp are this hook under the names their scenes use.

#include "platform/engine/Behaviour.h"

namespace game {

class PanelAds : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
