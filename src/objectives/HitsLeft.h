#pragma once
// The parking judge's hit budget on screen, so that a touched cone is noticed
// when it happens and not first on the fail panel:
//
//   text    "HITS LEFT: 2", the budget of the judge on the truck being driven;
//   flash   shown for `flashSeconds` of real time after each hit that counts
//           (a red frame round the screen), however slow the game runs;
//   sound   played once for each such hit, besides the judge's own hit sound
//           that plays while the truck touches any obstacle.
//
// It follows the first active object of `trucks`, each of which carries its
// judge. A budget that rises (a judge starting anew) is only shown, not flashed.

#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class ParkingJudge;

class HitsLeft : public engine::Behaviour {
  TRUCK_COMPONENT(HitsLeft)
 public:
  std::vector<engine::Ref<engine::GameObject>> trucks;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> flash;
  engine::Ref<engine::AudioSource> sound;
  float flashSeconds = 0.6f;

  void Update() override;

  static void Describe(engine::Schema<HitsLeft>& s);

 private:
  ParkingJudge* Judge() const;
  void Flash();

  int shown_ = -1;  // the budget last shown; -1 before the first
  float flashLeft_ = 0;
};

}  // namespace game
