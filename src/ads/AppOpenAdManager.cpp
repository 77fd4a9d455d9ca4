/*
 * Loads an app-open ad, shows it when the game resumes and loads the next one after it closes.
 * Awake, resume and the one-time call all go through the shared Instance, so the ad, its load time
 * and the showing state live in one manager. LoadAd hands its result to Loaded; ShowAdIfAvailable
 * attaches the event handlers and shows; the dismiss and failure handlers drop the used ad and
 * call LoadAd again.
 */
#include "ads/AppOpenAdManager.h"
#include "ads/AdTexts.h"

#include "device/ToastHelper.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

template <class... Args>
std::function<void(Args...)> AppOpenAdManager::Handler(void (AppOpenAdManager::*method)(Args...)) {
  engine::Ref<AppOpenAdManager> self(this);
  return [self, method](Args... args) {
    if (!self) return;  // the ad outlived the manager that showed it
    AppOpenAdManager& m = *self;
    m.world().Invoke(m, "app-open event", [&] { (m.*method)(args...); });
  };
}

void AppOpenAdManager::TestToast(const std::string& text) const {
  if (useToastTestMode) ToastHelper::ShowToast(world(), text, false);
}

bool AppOpenAdManager::IsAdAvailable() const {
  // Both are needed: loadTime keeps its old value after a used ad is dropped, so it proves nothing
  // alone.
  if (!ad || !loadTime) return false;
  // The 3600-second ratio makes the count fractional hours: an ad loaded 3 hours 30 minutes ago
  // gives 3.5 and is available, while one at exactly 4.0 is not.
  std::chrono::duration<double, std::ratio<3600>> age = services().clock->Now() - *loadTime;
  return age.count() < kExpiryHours;
}

void AppOpenAdManager::Awake() {
  engine::Ref<AppOpenAdManager>& Instance = flags().Instance;
  if (!Instance) Instance = this;
  // A later manager asks the first one to load; that returns early while its ad is still fresh.
  Instance->LoadAd();
}

void AppOpenAdManager::LoadAd() {
  if (IsAdAvailable()) {
    TestToast(std::string("App Open Ads Load Available : ") + TrueFalse(IsAdAvailable()));
    return;
  }
  // The answer can come after this manager is gone, so the callback holds a Ref and tests it
  // first.
  engine::Ref<AppOpenAdManager> self(this);
  services().networkA->LoadAppOpenAd(
      AD_UNIT_ID, engine::ads::ScreenOrientation::Landscape, {},
      [self](std::shared_ptr<engine::ads::AppOpenAd> loaded, std::optional<engine::ads::AdError> error) {
        if (!self) return;
        AppOpenAdManager& m = *self;
        m.world().Invoke(m, "app-open load", [&] { m.Loaded(std::move(loaded), error); });
      });
}

void AppOpenAdManager::Loaded(std::shared_ptr<engine::ads::AppOpenAd> loaded,
                              const std::optional<engine::ads::AdError>& error) {
  // An answer without an ad counts as a failure even when no error came with it. The members ad
  // and loadTime then stay unchanged.
  if (error || !loaded) {
    std::string message = error ? error->message : "";
    Log("Failed to load the ad. (reason: " + message + ")");
    TestToast("Failed to load the ad. (reason: {0})" + message);
    return;
  }
  ad = std::move(loaded);
  Log("App open ad loaded");
  TestToast("App open ad loaded Called");
  // Age counts from the ad's arrival, not from the request.
  loadTime = services().clock->Now();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  // Leaving the game arrives as paused true and does nothing; only the return can show an ad.
  if (paused || flags().IsAppOpenCall) return;
  TestToast(std::string("App Open Ads Show If Load: ") + TrueFalse(flags().IsAppOpenCall));
  flags().Instance->ShowAdIfAvailable();
}

void AppOpenAdManager::ShowAdIfAvailable() {
  std::string state = std::string(TrueFalse(IsAdAvailable())) + " Ad Already Shown" + TrueFalse(isShowingAd);
  TestToast("App open Show if Avaible Function Call:" + state);
  if (!IsAdAvailable() || isShowingAd) {
    TestToast("App open ad Showing:" + state);
    return;
  }
  TestToast("App Events Are Registering");
  // Attached only now, when the ad is sure to be shown; a call turned away above adds no handlers
  // to it.
  ad->OnAdDidDismissFullScreenContent += Handler(&AppOpenAdManager::HandleAdDidDismissFullScreenContent);
  ad->OnAdFailedToPresentFullScreenContent += Handler(&AppOpenAdManager::HandleAdFailedToPresentFullScreenContent);
  ad->OnAdDidPresentFullScreenContent += Handler(&AppOpenAdManager::HandleAdDidPresentFullScreenContent);
  ad->OnAdDidRecordImpression += Handler(&AppOpenAdManager::HandleAdDidRecordImpression);
  ad->OnPaidEvent += Handler(&AppOpenAdManager::HandlePaidEvent);
  ad->Show();
  TestToast("App open ad Showing ApEvents Are Registered");
}

void AppOpenAdManager::OneTimeAppOpenCallMethod() {
  if (flags().OneTime) return;
  flags().Instance->ShowAdIfAvailable();
  // Set after the attempt whether or not an ad was available, so later calls do nothing.
  flags().OneTime = true;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  Log("Closed app open ad");
  // Must come before LoadAd: with the shown ad still held and under 4 hours old, IsAdAvailable
  // would be true and no new ad would be requested.
  ad = nullptr;
  isShowingAd = false;
  LoadAd();
  TestToast("Closed app open ad");
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const engine::ads::AdError& error) {
  Log("Failed to present the ad (reason: " + error.message + ")");
  // Dropped before LoadAd for the same reason as on dismissal.
  ad = nullptr;
  LoadAd();
  TestToast("Failed to present the ad (reason: {0})" + error.message);
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  Log("Displayed app open ad");
  isShowingAd = true;
  TestToast("Displayed app open ad");
}

void AppOpenAdManager::HandleAdDidRecordImpression() {
  Log("Recorded ad impression");
  TestToast("Recorded ad impression");
}

void AppOpenAdManager::HandlePaidEvent(const engine::ads::AdValue& value) {
  std::string amount = std::to_string(value.valueMicros);
  Log("Received paid event. (currency: " + value.currencyCode + ", value: " + amount);
  TestToast("Received paid event. (currency: {0}, value: {1}" + value.currencyCode + amount);
}

void AppOpenAdManager::Describe(engine::Schema<AppOpenAdManager>& s) {
  s.Field("AD_UNIT_ID", &AppOpenAdManager::AD_UNIT_ID)
      .Field("useToastTestMode", &AppOpenAdManager::useToastTestMode)
      .Method("OneTimeAppOpenCallMethod", &AppOpenAdManager::OneTimeAppOpenCallMethod);
}

TRUCK_REGISTER(AppOpenAdManager)

}  // namespace game
