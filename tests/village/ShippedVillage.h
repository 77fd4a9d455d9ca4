#pragma once
// A level of the shipped village scene, as the menu leaves the store for it
// ("Mode", the level key, "Bus"), loaded and past its briefing (OK pressed),
// so that the level is being played at time scale 1; and a drive to delivery
// by the autopilot.

#include <functional>
#include <stdexcept>

#include "platform/vehicle/Autopilot.h"
#include "progress/ProgressKeys.h"
#include "session/GameManager_CT.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

namespace village_test {

inline constexpr int kShippedVillageScene = 5;

struct ShippedVillage {
  testing_support::TestWorld t{testing_support::ShippedBuildList()};

  ShippedVillage(int mode, int level, int bus = 1) {
    t.store->SetInt(game::keys::Mode, mode);
    t.store->SetInt(mode == 1 ? game::keys::CurrentLvlBus : game::keys::CurrentLvlAnim, level);
    t.store->SetInt(game::keys::Bus, bus);
    if (!t.world->scenes().LoadNow(kShippedVillageScene)) throw std::runtime_error("the village did not load");
    t.Frames(1);
    manager().OnOKbtnClick();
  }
  game::GameManager_CT& manager() { return *t.world->FindAll<game::GameManager_CT>().at(0); }
  bool Delivered() { return manager().Complete->activeSelf(); }
  // Drives with an autopilot until the completion or the fail panel shows, or
  // `seconds` have passed; `watch` looks on after every frame. Whether it was delivered.
  bool DriveToDelivery(const std::function<void()>& watch = {}, double seconds = 240) {
    t.world->activeScene().CreateObject("Pilot").AddComponent<engine::Autopilot>();
    for (int i = 0; i < int(seconds * 60) && !Delivered() && !manager().Fail->activeSelf(); ++i) {
      t.Frames(1);
      if (watch) watch();
    }
    return Delivered();
  }
};

}  // namespace village_test
