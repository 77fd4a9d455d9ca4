/*
 * Polls the driven truck's judge and rewrites the text only when the budget changes; a drop also
 * starts the flash and the sound.
 */
#include "objectives/HitsLeft.h"

#include <algorithm>

#include "objectives/ParkingJudge.h"
#include "platform/engine/Time.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"

namespace game {

ParkingJudge* HitsLeft::Judge() const {
  engine::GameObject* truck = engine::FirstActive(trucks);
  return truck ? truck->GetComponent<ParkingJudge>() : nullptr;
}

void HitsLeft::Flash() {
  flashLeft_ = flashSeconds;
  if (flash) flash->SetActive(true);
  if (sound) sound->Play();
}

void HitsLeft::Update() {
  // Runs before the judge is looked up, so a flash still ends when no truck is active.
  if (flashLeft_ > 0) {
    flashLeft_ -= time().unscaledDeltaTime();
    if (flashLeft_ <= 0 && flash) flash->SetActive(false);
  }
  ParkingJudge* judge = Judge();
  if (!judge) return;
  // Clamped, so a budget going from 0 to -1 shows no change and does not flash.
  int left = std::max(0, judge->hitsLeft());
  if (left == shown_) return;
  if (shown_ >= 0 && left < shown_) Flash();
  shown_ = left;
  if (text) text->text = "HITS LEFT: " + std::to_string(left);
}

void HitsLeft::Describe(engine::Schema<HitsLeft>& s) {
  s.Field("trucks", &HitsLeft::trucks)
      .Field("text", &HitsLeft::text)
      .Field("flash", &HitsLeft::flash)
      .Field("sound", &HitsLeft::sound)
      .Field("flashSeconds", &HitsLeft::flashSeconds);
}

TRUCK_REGISTER(HitsLeft)

}  // namespace game
