#pragma once
// The coins a level paid, on its completion panel: `text` gets "+N" for the
// coins added to "Cash" since this object started with the level, and
// `shown` (the reward box) shows only while N is above 0. A village level
// replayed pays nothing, and its panel then shows no reward instead of one
// that was never paid.
//
// It sits on an object that lives through the level (not on the panel, which
// starts only when it opens, after the coins are paid).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class CoinsEarned : public engine::Behaviour {
  TRUCK_COMPONENT(CoinsEarned)
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> shown;

  void Start() override;
  void Update() override;

  static void Describe(engine::Schema<CoinsEarned>& s);

 private:
  int atStart_ = 0;
  int earned_ = -1;  // last shown; -1 before the first frame
};

}  // namespace game
