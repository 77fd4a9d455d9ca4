#pragma once
// Keeps one network A app-open ad loaded and shows it whenever the game comes
// back to the foreground, unless one of the game's own full-screen ads is, or
// was just, on screen (IsAppOpenCall, raised and cleared by the mediator). The
// first manager created is `Instance`; every manager asks Instance to load and
// to show. A loaded ad expires 4 hours (by the device's clock) after it loaded.
//
// Every step writes a test-mode toast (short), and the load and event steps a
// debug log line.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnetworks/NetworkA.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Services.h"
#include "progress/SessionFlags.h"

namespace game {

class AppOpenAdManager : public engine::Behaviour {
  TRUCK_COMPONENT(AppOpenAdManager)
 public:
  static constexpr double kExpiryHours = 4.0;

  std::string AD_UNIT_ID = engine::ads::kTestAppOpenUnitId;  // a setting; the real unit is the scene's
  std::shared_ptr<engine::ads::AppOpenAd> ad;                // runtime state
  bool isShowingAd = false;                                  // runtime state
  std::optional<engine::Clock::TimePoint> loadTime;          // runtime state
  bool useToastTestMode = false;

  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();
  void OneTimeAppOpenCallMethod();

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  static void Describe(engine::Schema<AppOpenAdManager>& s);

 private:
  AppOpenAdManagerFlags& flags() const { return SessionFlags::Of(world()).appOpenAdManager; }
  void TestToast(const std::string& text) const;
  void Loaded(std::shared_ptr<engine::ads::AppOpenAd> loaded, const std::optional<engine::ads::AdError>& error);
  template <class... Args>
  std::function<void(Args...)> Handler(void (AppOpenAdManager::*method)(Args...));

  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const engine::ads::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const engine::ads::AdValue& value);
};

}  // namespace game
