#include "menu/SplashLoading_CT.h"

#include "menu/TimerBar.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "progress/ProgressKeys.h"

namespace game {

void SplashLoading_CT::Start() {
  // Every launch starts with sound on, whatever the player chose last time.
  store().SetInt(keys::Sound, 1);
}

void SplashLoading_CT::Update() {
  if (!TimerBar::Count(currentamount, kFull, speed, time().deltaTime(), textindicator)) {
    // Asked again every frame until the menu replaces this scene; the scene
    // manager keeps only the one pending load.
    scenes().LoadScene(scenes().activeBuildIndex() + 1);
  }
  TimerBar::Show(currentamount, *loadingbar);
}

void SplashLoading_CT::Describe(engine::Schema<SplashLoading_CT>& s) {
  s.Field("loadingbar", &SplashLoading_CT::loadingbar)
      .Field("textindicator", &SplashLoading_CT::textindicator)
      .Field("speed", &SplashLoading_CT::speed);
}

TRUCK_REGISTER(SplashLoading_CT)

}  // namespace game
