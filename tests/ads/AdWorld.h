#pragma once
// A test world with scripted ad networks, and helpers for the ad tests.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeNetworks.h"
#include "ads/AdNetworkMediator.h"
#include "platform/android/AndroidRuntime.h"
#include "support/TestWorld.h"

namespace ads_test {

// Network ids of a mediator that is fully set up.
inline const char* kIds = R"("NetworkA_App_Id": "app", "NetworkA_Banner_Id": "banner",
  "NetworkA_InterStitial_Id": "inter", "NetworkA_RewardedVideo_Id": "rewarded", "NetworkBId": "game")";

struct AdWorld {
  testing_support::TestWorld t;
  fakes::FakeNetworkA* a;
  fakes::FakeNetworkB* b;

  explicit AdWorld(engine::BuildList buildList = {}) : t(std::move(buildList)) {
    auto fa = std::make_unique<fakes::FakeNetworkA>();
    auto fb = std::make_unique<fakes::FakeNetworkB>();
    a = fa.get();
    b = fb.get();
    b->now = [w = t.world.get()] { return w->time().unscaledTime(); };
    t.world->services().networkA = std::move(fa);
    t.world->services().networkB = std::move(fb);
  }

  // A scene with one mediator object "Ads" whose settings are `settings` (JSON
  // members, without braces).
  game::AdNetworkMediator& LoadMediator(const std::string& settings) {
    t.Load(R"({ "name": "s", "objects": [ { "name": "Ads", "components": [ { "type": "AdNetworkMediator")" +
           std::string(settings.empty() ? "" : ", ") + settings + " } ] } ] }");
    return t.Get<game::AdNetworkMediator>("Ads");
  }
  // A mediator with every id set, both networks initialised on creation and
  // each network A ad loaded.
  game::AdNetworkMediator& ReadyMediator(const std::string& extra = "") {
    auto& m = LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "Awak", "networkBInitOn": "Awak")" +
                           (extra.empty() ? "" : ", " + extra));
    b->initialized = true;
    LoadAllA();
    return m;
  }
  void LoadAllA() {
    for (auto& i : a->interstitials)
      if (!i->loaded) i->Load();
    for (auto& r : a->rewardeds)
      if (!r->loaded) r->Load();
  }

  // The toasts shown so far (delivered from the UI thread first).
  const std::vector<engine::ToastSink::Toast>& Toasts() {
    engine::android::DeliverToasts(*t.world);
    return t.world->toasts().shown();
  }
  std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    for (auto& toast : Toasts()) texts.push_back(toast.text);
    return texts;
  }
  int CountToast(const std::string& text, bool isLong) {
    auto& shown = Toasts();
    return int(std::count_if(shown.begin(), shown.end(),
                             [&](auto& toast) { return toast.text == text && toast.isLong == isLong; }));
  }
};

}  // namespace ads_test
