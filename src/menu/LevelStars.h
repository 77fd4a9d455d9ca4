#pragma once
// The best stars of one level on its button in a level list: `stars[i]` shows
// when the level's best run earned more than i stars, read from `key` (the
// game's own "Stars_Park3", which RunRating writes) each time the list opens;
// `shown` (the row, with its empty places) shows only once the level has
// been completed with any stars at all.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace game {

class LevelStars : public engine::Behaviour {
  TRUCK_COMPONENT(LevelStars)
 public:
  std::string key;
  engine::Ref<engine::GameObject> shown;
  std::vector<engine::Ref<engine::GameObject>> stars;

  void OnEnable() override;

  static void Describe(engine::Schema<LevelStars>& s);
};

}  // namespace game
