/*
 * Watches the stored coin balance every frame and shows its rise since Start.
 */
#include "session/CoinsEarned.h"

#include <algorithm>

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

void CoinsEarned::Start() { atStart_ = store().GetInt(keys::Cash); }

void CoinsEarned::Update() {
  // Coins arithmetic saturates at the store's limits, so the difference fits.
  int earned = int(std::max<long long>(0, (long long)store().GetInt(keys::Cash) - atStart_));
  // Starting from -1, the first frame passes even at 0, writing "+0" and hiding the box; later
  // frames write only when the amount changes.
  if (earned == earned_) return;
  earned_ = earned;
  if (text) text->text = "+" + std::to_string(earned);
  if (shown) shown->SetActive(earned > 0);
}

void CoinsEarned::Describe(engine::Schema<CoinsEarned>& s) {
  s.Field("text", &CoinsEarned::text).Field("shown", &CoinsEarned::shown);
}

TRUCK_REGISTER(CoinsEarned)

}  // namespace game
