/*
 * Start asks for the ads, Update advances the timer until Count returns false and then requests
 * the scene that SceneToLoad picks, and OnDisable takes down the medium rectangle.
 */
#include "menu/TruckLoading_CT.h"

#include "ads/AdsManagerCalling.h"
#include "menu/TimerBar.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "progress/ProgressKeys.h"

namespace game {

void TruckLoading_CT::Start() {
  engine::Ref<AdsManagerCalling>& ads = SessionFlags::Of(world()).adsManagerCalling.Instance;
  if (!ads) return;
  ads->HideBanner();
  ads->ShowIntertitial();
  ads->Show_MEDIUM_RECTANGLE();
  ads->ShowBanner();
}

void TruckLoading_CT::Update() {
  // The step that reaches the limit still returns true, so the load is requested a frame later: at
  // 39, a step of 2 shows 41%, and the next frame asks for the scene.
  if (!TimerBar::Count(currentamount, kDone, speed, time().deltaTime(), textindicator)) {
    // Asked for once; the panel goes on running until the new scene replaces
    // the menu.
    if (auto scene = SceneToLoad(); scene && !scenemove) {
      scenes().LoadScene(*scene);
      scenemove = true;
    }
  }
  TimerBar::Show(currentamount, *loadingbar);
}

std::optional<int> TruckLoading_CT::SceneToLoad() const {
  // Build index 0 is a valid target, so only a negative value falls back to the mode.
  if (targetScene >= 0) return targetScene;
  switch (store().GetInt(keys::Mode)) {
    case kModeParking: return scenes().activeBuildIndex() + 1;
    case kModeTrailer: return scenes().activeBuildIndex() + 2;
    case kModeDriving: return scenes().activeBuildIndex() + 3;
    // With no scene, scenemove stays false and the mode is read again next frame, so a valid mode
    // stored later still starts the load.
    default: return std::nullopt;
  }
}

void TruckLoading_CT::OnDisable() {
  if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->Hide_MEDIUM_RECTANGLE();
}

void TruckLoading_CT::Describe(engine::Schema<TruckLoading_CT>& s) {
  s.Field("loadingbar", &TruckLoading_CT::loadingbar)
      .Field("textindicator", &TruckLoading_CT::textindicator)
      .Field("currentamount", &TruckLoading_CT::currentamount)
      .Field("speed", &TruckLoading_CT::speed)
      .Field("targetScene", &TruckLoading_CT::targetScene);
}

TRUCK_REGISTER(TruckLoading_CT)

}  // namespace game
