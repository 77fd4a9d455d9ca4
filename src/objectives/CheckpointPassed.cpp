/*
 * Detects passed checkpoints by polling, so the controllers need not know of it. Start records
 * each controller found with its active state, LateUpdate compares that with the present state,
 * and a change from shown to hidden goes to Passed, which starts the banner, effect and sound.
 */
#include "objectives/CheckpointPassed.h"

#include "objectives/CheckpointController.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

// Entries without a controller count in neither number: for a list of three checkpoints and a drop
// point, the second gives "Checkpoint 2/3". A checkpoint absent from its own list would get place
// 0.
std::string CheckpointPassed::CountOf(const CheckpointController& checkpoint) {
  int place = 0, of = 0;
  for (const auto& element : checkpoint.checkpoints) {
    if (!element || !element->GetComponent<CheckpointController>()) continue;  // the chain's drop point
    ++of;
    if (element.get() == &checkpoint.gameObject()) place = of;
  }
  return "Checkpoint " + std::to_string(place) + "/" + std::to_string(of);
}

void CheckpointPassed::Start() {
  for (CheckpointController* c : world().FindAll<CheckpointController>())
    watched_.push_back({c, c->gameObject().activeInHierarchy()});
}

void CheckpointPassed::LateUpdate() {
  // The countdown runs before the checks below, so a checkpoint passed in this frame keeps its
  // full showSeconds.
  if (showLeft_ > 0) {
    showLeft_ -= time().unscaledDeltaTime();
    if (showLeft_ <= 0) {
      if (banner) banner->SetActive(false);
      if (effect) effect->SetActive(false);
    }
  }
  for (Watched& w : watched_) {
    if (!w.checkpoint) continue;
    // The state in the hierarchy is read, so switching off a parent also counts as hiding the
    // checkpoint.
    bool shown = w.checkpoint->gameObject().activeInHierarchy();
    if (w.shown && !shown) Passed(*w.checkpoint);
    w.shown = shown;
  }
}

void CheckpointPassed::Passed(const CheckpointController& checkpoint) {
  Log(CountOf(checkpoint) + " passed");
  if (bannerText) bannerText->text = CountOf(checkpoint);
  if (banner) banner->SetActive(true);
  if (effect) {
    effect->transform().SetPosition(checkpoint.gameObject().transform().position());
    effect->SetActive(false);  // a burst that is still going starts again here
    effect->SetActive(true);
  }
  if (sound) sound->Play();
  // Set anew, not added to: a second pass while the banner is up restarts the time.
  showLeft_ = showSeconds;
}

void CheckpointPassed::Describe(engine::Schema<CheckpointPassed>& s) {
  s.Field("banner", &CheckpointPassed::banner)
      .Field("bannerText", &CheckpointPassed::bannerText)
      .Field("effect", &CheckpointPassed::effect)
      .Field("sound", &CheckpointPassed::sound)
      .Field("showSeconds", &CheckpointPassed::showSeconds);
}

TRUCK_REGISTER(CheckpointPassed)

}  // namespace game
