/*
 * Turns the game's state into two requests to the page, keeping the screen awake and vibrating.
 * AfterFrame compares the scene, the failure state and the hits left with what it stored the frame
 * before, and acts only on a change.
 */
#include "web/PhoneFeedback.h"

#include <algorithm>

#include "objectives/ParkingJudge.h"
#include "platform/engine/World.h"
#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"
#include "session/GameManager_CT.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {

// The scenes before the levels: the splash (0) and the menu (1).
constexpr int kFirstLevelScene = 2;

// A page without `truckApp` ignores the request.
EM_JS(void, PageKeepAwake, (int on), {
  if (window.truckApp) window.truckApp.keepAwake(!!on);
});
EM_JS(void, PageBuzz, (int ms), {
  if (window.truckApp) window.truckApp.buzz(ms);
});
void KeepAwake(bool on) { PageKeepAwake(on ? 1 : 0); }
void Buzz(int ms) { PageBuzz(ms); }

bool LevelFailed(engine::World& world) {
  const game::SessionFlags& flags = game::SessionFlags::Of(world);
  if (flags.arcadeMode.isFailed || flags.transportMode.isFailed || flags.drivingMode.isFailed) return true;
  // The village has no failure flag among those above, so its open fail panel is the sign, and
  // only while the manager's scene is live.
  const game::GameManager_CT* village = flags.gameManager.instance.get();
  return village && village->gameObject().scene().live() && village->Fail && village->Fail->activeInHierarchy();
}

// The fewest hits left of the level's live judges; -1 without one.
int HitsLeft(engine::World& world) {
  int left = -1;
  world.ForEachComponent<game::ParkingJudge>([&](const game::ParkingJudge& judge) {
    if (judge.isActiveAndEnabled()) left = left < 0 ? judge.hitsLeft() : std::min(left, judge.hitsLeft());
  });
  return left;
}

}  // namespace

PhoneFeedback::PhoneFeedback() : page_{KeepAwake, Buzz} {}

void PhoneFeedback::AfterFrame(engine::World& world) {
  const bool level = world.scenes().activeBuildIndex() >= kFirstLevelScene;
  if (level != awake_) {
    awake_ = level;
    page_.keepAwake(level);
  }
  const bool failed = level && LevelFailed(world);
  const int hitsLeft = level ? HitsLeft(world) : -1;
  const bool quiet = world.store().GetInt(game::keys::Sound) == 0;
  if (!quiet) {
    // One buzz a frame at most, with a failure before a hit. Going from 3 hits left to 2 buzzes;
    // from -1 to 3, as a judge appears, does not.
    if (failed && !failed_)
      page_.buzz(kFailMilliseconds);
    else if (hitsLeft >= 0 && hitsLeft_ >= 0 && hitsLeft < hitsLeft_)
      page_.buzz(kHitMilliseconds);
  }
  // Stored even when the sound is off, so switching it on does not buzz for something that
  // happened earlier.
  failed_ = failed;
  hitsLeft_ = hitsLeft;
}

}  // namespace web
