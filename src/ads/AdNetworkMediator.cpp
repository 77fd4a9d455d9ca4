// The mediator's set-up: creation, activation and first-frame steps, network
// initialisation with network B's retry loop, destruction and consent.

#include "ads/AdNetworkMediator.h"
#include "ads/AdTexts.h"

#include "device/ToastHelper.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"
#include "progress/ProgressKeys.h"

namespace game {

namespace {

// Scans the enum's name table in order and returns the first match. A value outside the table
// comes back as its number, so InitNetworkBOn::Awak gives "Awak" while a stray 7 would give "7".
template <class E>
std::string NameOf(E value) {
  for (auto& [name, v] : engine::EnumNames<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int>(value));
}

// Network A's initialisation completes into this: the mediator has nothing to
// do then, and one callback object serves every initialisation.
const std::function<void()>& InitializationComplete() {
  // Static because the function returns a reference: the object has to outlive the call.
  static const std::function<void()> callback = [] {};
  return callback;
}

}  // namespace

// Both accessors dereference the service pointers unchecked, so the world must have been given
// both networks before any set-up step runs.
engine::ads::NetworkA& AdNetworkMediator::networkA() const { return *services().networkA; }
engine::ads::NetworkB& AdNetworkMediator::networkB() const { return *services().networkB; }

void AdNetworkMediator::Toast(const std::string& text, bool isLong) const {
  ToastHelper::ShowToast(world(), text, isLong);
}

void AdNetworkMediator::TestToast(const std::string& text, bool isLong) const {
  if (useToastTestMode) Toast(text, isLong);
}

// Asked afresh on every call and not cached, so Awake, OnEnable and Start can each get a different
// answer.
bool AdNetworkMediator::IsInternetAvailabel() const { return services().network->Reachable(); }

// --- life cycle -------------------------------------------------------------------

void AdNetworkMediator::Awake() {
  isNetworkAInit = false;
  // Bound by reference so that the assignment below writes the shared session flag itself, not a
  // copy of it.
  if (engine::Ref<AdNetworkMediator>& instance = flags().adNetworkMediator.instance; !instance) {
    instance = this;
    if (dontDestroyOnload) world().DontDestroyOnLoad(gameObject());
  } else if (dontDestroyOnload) {
    // The rest of Awake still uses this object, so the code relies on Destroy not freeing it at
    // once. The branch depends on this mediator's own dontDestroyOnload; with it off, a second
    // mediator stays and the flag keeps pointing at the first.
    world().Destroy(gameObject());
    TestToast("Instance Destoryed on Start", false);
  }
  // A duplicate goes on with its own set-up, as the first one did.
  if (!IdsAreSet()) return;
  TestToast("NetworkA and NetworkB Ids are Assigned", true);
  // Tested after the ids, so a missing id ends Awake without a connection warning. Returning here
  // ends only Awake's share; OnEnable and Start make their own connection check.
  if (!IsInternetAvailabel()) {
    Toast(kNoInternet, true);
    return;
  }
  if (networkAInitOn == InitNetworkAOn::None)
    TestToast("<color=red>NetworkA is not Initized due to Init Type is None </color>", true);
  if (networkBInitOn == InitNetworkBOn::None)
    TestToast("<color=red>NetworkB is not Initized due to Init Type is None </color>", true);
  if (networkAInitOn == InitNetworkAOn::None && networkBInitOn == InitNetworkBOn::None) {
    TestToast("<color=red>Ads are not Initized due to Init Type is None </color>", true);
    return;
  }
  // With the default settings (B on Awak, A on Start) this passes false, true: only B is
  // initialised here, and A follows when Start passes true, false.
  InitializeOnMoment(networkAInitOn == InitNetworkAOn::Awak, networkBInitOn == InitNetworkBOn::Awak);
}

// Stops at the first empty id in table order, so if both the interstitial id and NetworkBId are
// empty only the interstitial is reported. The toast depends on test mode; the result does not.
bool AdNetworkMediator::IdsAreSet() {
  const std::pair<const std::string*, const char*> ids[] = {
      {&NetworkA_App_Id, "<color=red>Please Assign NetworkA App Id</color>"},
      {&NetworkA_InterStitial_Id, "<color=red>Please Assign NetworkA InterStitial Id</color>"},
      {&NetworkA_RewardedVideo_Id, "<color=red>Please Assign NetworkA RewardedVideo Id</color>"},
      {&NetworkBId, "Please Assign NetworkB Id"},
  };
  for (auto& [id, request] : ids)
    if (id->empty()) {
      TestToast(request, true);
      return false;
    }
  return true;
}

void AdNetworkMediator::InitializeOnMoment(bool initNetworkA, bool initNetworkB) {
  // Banners are requested ahead of InitializeNetworkA, which requests the interstitial and the
  // rewarded ad itself; together the two cover all four ads of network A.
  if (initNetworkA) {
    RequestNetworkABanner();
    RequestNetworkAMediumRectangleBanner();
    InitializeNetworkA();
  }
  if (initNetworkB) InitializeNetworkB();
}

void AdNetworkMediator::OnEnable() {
  if (!IsInternetAvailabel()) {
    Toast(kNoInternet, true);
    return;
  }
  // Nothing here remembers an earlier activation, so with OnActivate chosen each call requests
  // network A's ads again; for B, InitializeNetworkB looks at IsInitialized first.
  InitializeOnMoment(networkAInitOn == InitNetworkAOn::OnActivate, networkBInitOn == InitNetworkBOn::OnActivate);
}

void AdNetworkMediator::Start() {
  if (!IsInternetAvailabel()) {
    Toast(kNoInternet, true);
    return;
  }
  InitializeOnMoment(networkAInitOn == InitNetworkAOn::Start, networkBInitOn == InitNetworkBOn::Start);
  TestToast("NetworkB Initialize On : " + NameOf(networkBInitOn) + "\nNetworkA Initialize On : " + NameOf(networkAInitOn),
            false);
  // Covers B whichever moment was chosen, including an initialisation begun in Awake that has not
  // finished yet. Without a connection Start has already returned, and no retry loop runs.
  if (networkBInitOn != InitNetworkBOn::None && !networkB().IsInitialized()) StartSequence(NetworkBReInitialization());
}

void AdNetworkMediator::OnDestroy() {
  isNetworkAInit = false;
  // Null as long as no interstitial has been assigned.
  if (interstitial) interstitial->Destroy();
  TestToast("NetworkA Objects Destroyed", true);
}

// --- initialisation ----------------------------------------------------------------

void AdNetworkMediator::InitializeNetworkA() {
  // The requests below follow at once, without waiting for the completion callback.
  networkA().Initialize(InitializationComplete());
  RequestNetworkAInterstitial();
  RequestNetworkARewardBasedVideo();
  // The flag tells whether an ad has loaded, not whether the call above succeeded.
  Log(std::string("NetworkA Initialize isNetworkAInit : ") + TrueFalse(isNetworkAInit));
}

void AdNetworkMediator::InitializeNetworkB() {
  // Leaving here also skips the listener, so an unsupported platform sends this mediator no
  // callbacks.
  if (!networkB().IsSupported()) {
    TestToast("NetworkB is not Supported on this Platform", true);
    return;
  }
  if (!networkB().IsInitialized()) {
    networkB().Initialize(NetworkBId, useNetworkBTestMode);
    TestToast(NetworkBId + " NetworkB Initializing", false);
  } else {
    TestToast("NetworkB Already Initialized", false);
  }
  // Added in both branches: even if B was initialised earlier, this mediator still needs its own
  // callbacks.
  networkB().AddListener(*this, *this);
}

engine::Sequence AdNetworkMediator::NetworkBReInitialization() {
  // Gives the initialisation already under way time to finish before the first retry; real time
  // keeps it running whatever the time scale.
  co_await engine::WaitRealSeconds(3);
  TestToast(std::string("NetworkB ReInitialization Loop Start : ") + TrueFalse(networkB().IsInitialized()), false);
  // Passes for counter 0 to 5, so at most six retries two seconds apart, the last check coming
  // about 15 seconds after the start. As counter is a member and keeps its value, a later run gets
  // only the attempts left over.
  while (!networkB().IsInitialized() && counter <= 5) {
    TestToast(std::string("NetworkB is still not Initialized : ") + TrueFalse(networkB().IsInitialized()), false);
    // Calls the network directly instead of InitializeNetworkB, which would add the listener again
    // on each pass.
    networkB().Initialize(NetworkBId, useNetworkBTestMode);
    co_await engine::WaitRealSeconds(2);
    ++counter;
  }
  // Reached on success and when the attempts run out, so the printed value tells which.
  TestToast(std::string("NetworkB Initialized : ") + TrueFalse(networkB().IsInitialized()), false);
}

// --- consent and scenes --------------------------------------------------------------

void AdNetworkMediator::AcceptGDPR() {
  // Accepting GDPR implies the privacy consent too, through AcceptCCPA at the end; AcceptCCPA
  // alone sends no "gdpr" entry. Both store the same key, so the saved value cannot tell which was
  // accepted.
  engine::ads::ConsentMetaData gdpr{"gdpr", {}};
  gdpr.Set("consent", "true");
  networkB().SetMetaData(gdpr);
  store().SetInt(keys::AdsAccept, 1);
  AcceptCCPA();
}

void AdNetworkMediator::AcceptCCPA() {
  engine::ads::ConsentMetaData privacy{"privacy", {}};
  privacy.Set("consent", "true");
  networkB().SetMetaData(privacy);
  store().SetInt(keys::AdsAccept, 1);
}

// The default 0 makes a player who has never answered count as not accepted.
bool AdNetworkMediator::IsAdsAccepted() const { return store().GetInt(keys::AdsAccept, 0) > 0; }

// Only scenes of the build list load; any other name is refused and logged.
void AdNetworkMediator::LoadScene(const std::string& sceneName) { scenes().LoadScene(sceneName); }

// --- scene declaration ----------------------------------------------------------------

void AdNetworkMediator::Describe(engine::Schema<AdNetworkMediator>& s) {
  // These strings are the names scene files use, so renaming one breaks the scenes that mention
  // it. Runtime state such as counter and the ad objects is left out, and a scene cannot set it.
  s.Field("networkBInitOn", &AdNetworkMediator::networkBInitOn)
      .Field("networkAInitOn", &AdNetworkMediator::networkAInitOn)
      .Field("dontDestroyOnload", &AdNetworkMediator::dontDestroyOnload)
      .Field("AcceptGDPRPVCOnAwake", &AdNetworkMediator::AcceptGDPRPVCOnAwake)
      .Field("NetworkA_App_Id", &AdNetworkMediator::NetworkA_App_Id)
      .Field("NetworkA_Banner_Id", &AdNetworkMediator::NetworkA_Banner_Id)
      .Field("NetworkA_InterStitial_Id", &AdNetworkMediator::NetworkA_InterStitial_Id)
      .Field("NetworkA_RewardedVideo_Id", &AdNetworkMediator::NetworkA_RewardedVideo_Id)
      .Field("NetworkBId", &AdNetworkMediator::NetworkBId)
      .Field("useNetworkBTestMode", &AdNetworkMediator::useNetworkBTestMode)
      .Field("useToastTestMode", &AdNetworkMediator::useToastTestMode)
      .Field("rewardvideo", &AdNetworkMediator::rewardvideo)
      .Field("DoubleCoin", &AdNetworkMediator::DoubleCoin)
      .Method("AcceptGDPR", &AdNetworkMediator::AcceptGDPR)
      .Method("AcceptCCPA", &AdNetworkMediator::AcceptCCPA)
      .Method("LoadScene", &AdNetworkMediator::LoadScene)
      .Method("CallA_B_Interstitial", &AdNetworkMediator::CallA_B_Interstitial)
      .Method("CallB_A_Interstitial", &AdNetworkMediator::CallB_A_Interstitial)
      .Method("CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo)
      .Method("CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo)
      .Method("NetworkBInterstitial_Video", &AdNetworkMediator::NetworkBInterstitial_Video)
      .Method("CallDestroyNetworkAInterstitial", &AdNetworkMediator::CallDestroyNetworkAInterstitial)
      .Method("ShowBannerCall", &AdNetworkMediator::ShowBannerCall)
      .Method("HideBannerCall", &AdNetworkMediator::HideBannerCall)
      .Method("ShowRetangleBannerCall", &AdNetworkMediator::ShowRetangleBannerCall)
      .Method("HideRetangleBannerCall", &AdNetworkMediator::HideRetangleBannerCall);
}

TRUCK_REGISTER(AdNetworkMediator)

}  // namespace game
