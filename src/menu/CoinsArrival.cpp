/*
 * Watches the Cash balance while enabled. OnEnable takes the present balance as the starting
 * point, so coins that came while it was disabled raise no notice. Update compares each frame with
 * the last and shows any gain.
 */
#include "menu/CoinsArrival.h"

#include "platform/engine/Time.h"
#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

void CoinsArrival::OnEnable() {
  held_ = store().GetInt(keys::Cash);
  showLeft_ = 0;
  if (notice) notice->SetActive(false);
}

void CoinsArrival::Update() {
  if (showLeft_ > 0) {
    showLeft_ -= time().unscaledDeltaTime();
    if (showLeft_ <= 0 && notice) notice->SetActive(false);
  }
  int cash = store().GetInt(keys::Cash);
  if (cash > held_) {
    std::string arrived = "+" + std::to_string(static_cast<long long>(cash) - held_);
    if (noticeText) noticeText->text = arrived + " COINS";
    if (notice) notice->SetActive(true);
    showLeft_ = showSeconds;
    Log("Coins arrived: " + arrived);
  }
  // Follows the balance down too: 1000 spent down to 400 and then raised to 600 reads +200.
  held_ = cash;
}

void CoinsArrival::Describe(engine::Schema<CoinsArrival>& s) {
  s.Field("notice", &CoinsArrival::notice)
      .Field("noticeText", &CoinsArrival::noticeText)
      .Field("showSeconds", &CoinsArrival::showSeconds);
}

TRUCK_REGISTER(CoinsArrival)

}  // namespace game
