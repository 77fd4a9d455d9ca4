#pragma once
// A word when coins arrive while the menu is on screen (a rewarded video
// watched pays them while the menu waits under it): `notice` shows for
// `showSeconds` of real time with "+1000 COINS" in `noticeText`, over the
// coin counter that it sits on, which then shows the new balance. Coins spent (a truck bought) say nothing.
// It compares "Cash" with what it held when the counter was last on screen.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class CoinsArrival : public engine::Behaviour {
  TRUCK_COMPONENT(CoinsArrival)
 public:
  engine::Ref<engine::GameObject> notice;
  engine::Ref<engine::Text> noticeText;
  float showSeconds = 2.5f;

  void OnEnable() override;
  void Update() override;

  static void Describe(engine::Schema<CoinsArrival>& s);

 private:
  int held_ = 0;
  float showLeft_ = 0;
};

}  // namespace game
