#pragma once
// A strip of cross-promotion icons: one icon on screen at a time, stepping
// through icons 0 to 5 every `_wait` seconds of game time (it stands still
// while the time scale is 0); pressing an icon opens the web page its button
// binds. Each activation starts a fresh cycle with a first wait in which the
// icons stay as they are. Entries beyond 5 are only ever switched off; missing
// entries are skipped.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class StaticAds : public engine::Behaviour {
  TRUCK_COMPONENT(StaticAds)
 public:
  static constexpr int kCycled = 6;

  std::vector<engine::Ref<engine::GameObject>> Ads_Icon;
  float _wait = 0;

  // Opens `Link` in the browser when it is an http or https address.
  void OpenURL(const std::string& Link);
  void Off_All();
  engine::Sequence AdsCalling();

  void OnEnable() override;

  static void Describe(engine::Schema<StaticAds>& s);

 private:
  void ShowIcon(int index);
};

}  // namespace game
