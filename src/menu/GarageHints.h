#pragma once
// What the garage tells a player besides the truck itself:
//
//   page        "TRUCK 2 / 3": which truck of the list is on the stage, so the
//               list's length and ends are plain;
//   arrows      an arrow that leads nowhere (left on the first truck, right on
//               the last) is dimmed to `dimmedAlpha`; it stays pressable, as
//               the garage's arrows do nothing there anyway;
//   shortfall   shown while the truck on offer costs more than the coins held,
//               with "NEED 1200 MORE COINS" in `shortfallText`.
//
// It reads the garage's state from the menu (MainMenu_Manager::ShownOffer) and
// the coins from "Cash" every frame, so a purchase or a rewarded video shows
// at once.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class MainMenu_Manager;

class GarageHints : public engine::Behaviour {
  TRUCK_COMPONENT(GarageHints)
 public:
  engine::Ref<MainMenu_Manager> menu;
  engine::Ref<engine::Text> page;
  engine::Ref<engine::Image> leftArrow;
  engine::Ref<engine::Image> rightArrow;
  engine::Ref<engine::GameObject> shortfall;
  engine::Ref<engine::Text> shortfallText;
  float dimmedAlpha = 0.35f;

  void Start() override;
  void Update() override;

  static void Describe(engine::Schema<GarageHints>& s);

 private:
  void Dim(engine::Ref<engine::Image>& arrow, float baseAlpha, bool dimmed) const;

  float leftAlpha_ = 1, rightAlpha_ = 1;  // the arrows' own alpha, as the scene made them
};

}  // namespace game
