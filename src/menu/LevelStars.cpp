/*
 * Turns a level's stored best into visible stars whenever its button is enabled: 2 shows stars 0
 * and 1, while 0 or an empty key hides everything.
 */
#include "menu/LevelStars.h"

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"

namespace game {

void LevelStars::OnEnable() {
  int best = key.empty() ? 0 : store().GetInt(key);
  if (shown) shown->SetActive(best > 0);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(int(i) < best);
}

void LevelStars::Describe(engine::Schema<LevelStars>& s) {
  s.Field("key", &LevelStars::key).Field("shown", &LevelStars::shown).Field("stars", &LevelStars::stars);
}

TRUCK_REGISTER(LevelStars)

}  // namespace game
