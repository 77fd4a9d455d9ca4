// The mediator's shows: the four fallbacks in each situation of the two
// networks, the single-network shows, where the app-open suppression flag is
// raised and when it falls, and what each reward path pays.

#include <gtest/gtest.h>

#include "AdWorld.h"
#include "ads/AdNetworkMediator.h"
#include "ads/AppOpenAdManager.h"
#include "progress/ProgressKeys.h"
#include "ExpectedTexts.h"

using ads_test::AdWorld;
using engine::ads::ShowResult;
using game::AdNetworkMediator;
using game::AppOpenAdManager;
namespace keys = game::keys;

namespace {

using ad_tests::kNoInternet;


const std::vector<std::string> kNone;

// NoNetwork differs from Neither: both networks have ads ready and only the connection is down, so
// a call that shows nothing was stopped by the connection test and not by a lack of ads.
enum class Situation { AReady, OnlyBReady, Neither, NoNetwork };

const char* Name(Situation s) {
  switch (s) {
    case Situation::AReady: return "AReady";
    case Situation::OnlyBReady: return "OnlyBReady";
    case Situation::Neither: return "Neither";
    case Situation::NoNetwork: return "NoNetwork";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new situation lacks its name.
  return "?";
}

// A mediator with both networks initialised, set into `situation`.
AdNetworkMediator& Arrange(AdWorld& w, Situation situation, bool testMode) {
  auto& m = w.ReadyMediator(testMode ? R"("useToastTestMode": true)" : "");
  bool aReady = situation == Situation::AReady || situation == Situation::NoNetwork;
  bool bReady = situation == Situation::OnlyBReady || situation == Situation::NoNetwork;
  // The newest ads are the ones the mediator currently holds, since each request replaces the one
  // before.
  w.a->interstitials.back()->loaded = aReady;
  w.a->rewardeds.back()->loaded = aReady;
  // The default placement's readiness is kept apart from that of the named placements, because the
  // mediator may test the one and show the other; both are set for a ready network B.
  w.b->defaultReady = bReady;
  if (bReady) w.b->ready = {"Interstitial_Android", "Rewarded_Android"};
  // Cut last, after the mediator has been initialised online and its ads marked as loaded.
  if (situation == Situation::NoNetwork) w.t.network->Set(false);
  return m;
}

// One row of the table: an operation, a situation and all that may be observed after the call. The
// toasts are listed as in toast test mode; the run without it derives its own shorter list from
// them.
struct FallbackCase {
  const char* op;
  void (AdNetworkMediator::*call)();
  Situation situation;
  int networkAShows;                 // shows of the network A ads that were loaded
  std::vector<std::string> bShows;   // network B placements shown
  int newNetworkAAds;                // interstitials and rewarded ads requested by the call
  bool appOpenCall;                  // IsAppOpenCall afterwards
  std::vector<std::string> toasts;   // in toast test mode, in order
};

// Lets gtest print a failing row by operation and situation instead of as raw bytes. It must stay
// in the namespace of FallbackCase to be found.
std::ostream& operator<<(std::ostream& os, const FallbackCase& c) { return os << c.op << "/" << Name(c.situation); }

class Fallbacks : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(Fallbacks, EachFallbackShowsTheFirstReadyNetworkRequestsAgainAndRaisesTheFlagAsListed) {
  const FallbackCase& c = GetParam();
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "toast test mode" : "no test mode");
    AdWorld w;
    auto& m = Arrange(w, c.situation, testMode);
    // Held from before the call, because a new request would put another ad at the back of the
    // list and the shows would be read from the wrong one.
    auto interstitial = w.a->interstitials.back();
    auto rewarded = w.a->rewardeds.back();
    size_t ads = w.a->interstitials.size() + w.a->rewardeds.size();
    // Getting the mediator ready can raise toasts too, so only those after this mark are compared.
    size_t toastsBefore = w.Toasts().size();
    (m.*c.call)();
    EXPECT_EQ(interstitial->shows + rewarded->shows, c.networkAShows);
    EXPECT_EQ(w.b->shows, c.bShows);
    // The difference counts new requests of both kinds together. With network A not ready in
    // CallA_B_Interstitial it is 1, for the interstitial asked for again.
    EXPECT_EQ(w.a->interstitials.size() + w.a->rewardeds.size() - ads, size_t(c.newNetworkAAds));
    EXPECT_EQ(w.t.flags().appOpenAdManager.IsAppOpenCall, c.appOpenCall);
    auto texts = w.ToastTexts();
    std::vector<std::string> shown(texts.begin() + long(toastsBefore), texts.end());
    std::vector<std::string> expected;
    for (auto& t : c.toasts)
      if (testMode || t == kNoInternet) expected.push_back(t);
    EXPECT_EQ(shown, expected);
  }
}

using S = Situation;
// Shared by rows of both interstitial fallbacks.
const char* kSwitchB = "Switch to NetworkB Interstitial";

// Four operations in four situations give 16 rows. A network A that is tried and found not ready
// is asked for a new ad, even when network B then shows one. So OnlyBReady gives 1 new ad in the
// CallA_B rows but 0 in the CallB_A rows, where network B comes first and network A is not
// reached. Offline nothing is requested, and only the rewarded operations warn about the
// connection.
INSTANTIATE_TEST_SUITE_P(
    Table, Fallbacks,
    ::testing::Values(
        FallbackCase{"CallA_B_Interstitial", &AdNetworkMediator::CallA_B_Interstitial, S::AReady, 1, kNone, 0, true,
                     {"NetworkA Interstitial is Shown"}},
        FallbackCase{"CallA_B_Interstitial", &AdNetworkMediator::CallA_B_Interstitial, S::OnlyBReady, 0,
                     {"Interstitial_Android"}, 1, true, {kSwitchB, "Interstitial ad function is called"}},
        FallbackCase{"CallA_B_Interstitial", &AdNetworkMediator::CallA_B_Interstitial, S::Neither, 0, kNone, 1, false,
                     {kSwitchB, "Interstitial ad function not ready"}},
        FallbackCase{"CallA_B_Interstitial", &AdNetworkMediator::CallA_B_Interstitial, S::NoNetwork, 0, kNone, 0, false,
                     {}},
        FallbackCase{"CallB_A_Interstitial", &AdNetworkMediator::CallB_A_Interstitial, S::AReady, 1, kNone, 0, true,
                     {kSwitchB}},
        FallbackCase{"CallB_A_Interstitial", &AdNetworkMediator::CallB_A_Interstitial, S::OnlyBReady, 0,
                     {"Interstitial_Android"}, 0, true, {"Interstitial ad function is called"}},
        FallbackCase{"CallB_A_Interstitial", &AdNetworkMediator::CallB_A_Interstitial, S::Neither, 0, kNone, 1, false,
                     {kSwitchB, "NetworkA Interstitial is not Ready"}},
        FallbackCase{"CallB_A_Interstitial", &AdNetworkMediator::CallB_A_Interstitial, S::NoNetwork, 0, kNone, 0, false,
                     {}},
        FallbackCase{"CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo, S::AReady, 1, kNone, 0, true,
                     {"NetworkA Rewarded Video is Called"}},
        FallbackCase{"CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo, S::OnlyBReady, 0,
                     {"Rewarded_Android"}, 1, true,
                     {"Switch to NetworkB Rewarded Video", "RewardedVideo ad function is called"}},
        FallbackCase{"CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo, S::Neither, 0, kNone, 1, false,
                     {"Switch to NetworkB Rewarded Video", "RewardedVideo  function is not ready"}},
        FallbackCase{"CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo, S::NoNetwork, 0, kNone, 0, false,
                     {kNoInternet}},
        FallbackCase{"CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo, S::AReady, 1, kNone, 0, true,
                     {"Switch to NetworkA Rewarded Video"}},
        FallbackCase{"CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo, S::OnlyBReady, 0,
                     {"Rewarded_Android"}, 0, true, {"NetworkB Rewarded Video is Called"}},
        FallbackCase{"CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo, S::Neither, 0, kNone, 1, false,
                     {"Switch to NetworkA Rewarded Video", "NetworkA Rewarded Video is not Ready, Requesting"}},
        FallbackCase{"CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo, S::NoNetwork, 0, kNone, 0, false,
                     {kNoInternet}}),
    [](auto& info) { return std::string(info.param.op) + "_" + Name(info.param.situation); });

TEST(MediatorShows, CallB_A_InterstitialTestsTheDefaultPlacementYetShowsInterstitialAndroid) {
  AdWorld w;
  auto& m = Arrange(w, S::Neither, false);
  // Only the default placement is made ready; Arrange has not listed Interstitial_Android, which
  // is shown all the same.
  w.b->defaultReady = true;
  m.CallB_A_Interstitial();
  EXPECT_EQ(w.b->shows, std::vector<std::string>{"Interstitial_Android"});
}

struct FlagCase {
  const char* op;
  void (AdNetworkMediator::*call)();
};

// The flag must be up when the show is made, not only afterwards, and for
// rewarded videos too: back from one, the player sees the game, not an
// app-open ad.
TEST(MediatorShows, IsAppOpenCallIsRaisedBeforeEveryFullScreenShowRewardedIncluded) {
  for (auto c : {FlagCase{"CallNetworkAInterstitial", &AdNetworkMediator::CallNetworkAInterstitial},
                 FlagCase{"CallNetworkARewardedVideo", &AdNetworkMediator::CallNetworkARewardedVideo},
                 FlagCase{"NetworkBInterstitial", &AdNetworkMediator::NetworkBInterstitial},
                 FlagCase{"NetworkBInterstitial_Video", &AdNetworkMediator::NetworkBInterstitial_Video},
                 FlagCase{"NetworkBRewardedVideo", &AdNetworkMediator::NetworkBRewardedVideo},
                 FlagCase{"CallA_B_RewardeVideo", &AdNetworkMediator::CallA_B_RewardeVideo},
                 FlagCase{"CallB_A_RewardeVideo", &AdNetworkMediator::CallB_A_RewardeVideo}}) {
    SCOPED_TRACE(c.op);
    for (Situation s : {S::AReady, S::OnlyBReady}) {
      AdWorld w;
      auto& m = Arrange(w, s, false);
      std::vector<bool> atShow;
      // The hook runs during the show, so it records the flag as it stood at that moment. It
      // refers to locals of this turn of the loop and is therefore cleared again straight after
      // the call.
      fakes::onAnyShow = [&] { atShow.push_back(w.t.flags().appOpenAdManager.IsAppOpenCall); };
      (m.*c.call)();
      fakes::onAnyShow = nullptr;
      std::string op = c.op;
      // A fallback reaches whichever network is ready, so it must show in both situations. Its
      // name does not contain NetworkA, which is why it has to be told apart before the next test.
      bool fallback = op.starts_with("CallA_B") || op.starts_with("CallB_A");
      bool networkAOp = op.find("NetworkA") != std::string::npos;
      // A single-network operation shows only in its own situation. CallNetworkAInterstitial under
      // OnlyBReady and NetworkBInterstitial under AReady both end here, with no show and the flag
      // still down.
      if (!fallback && networkAOp != (s == S::AReady)) {
        EXPECT_TRUE(atShow.empty()) << "nothing ready there, nothing shown";
        EXPECT_FALSE(w.t.flags().appOpenAdManager.IsAppOpenCall);
        continue;
      }
      // One element that is true proves two things: exactly one show was made, and the flag was
      // already up.
      EXPECT_EQ(atShow, std::vector<bool>{true});
      EXPECT_TRUE(w.t.flags().appOpenAdManager.IsAppOpenCall);
    }
  }
}

// One way for a shown ad to go on: the show that raises the flag, the event that follows, and
// whether that event lets the flag fall.
struct ClearCase {
  const char* event;
  Situation situation;
  void (AdNetworkMediator::*show)();
  std::function<void(AdWorld&)> fire;
  bool clears;
};

// Whichever network showed the ad and however it ended, the app-open ad comes
// back a second of game time after it; an ad that has only opened keeps it away.
TEST(MediatorShows, IsAppOpenCallFallsOneScaledSecondAfterEitherNetworksFullScreenAdEnds) {
  // The rows cover finished, skipped and failed for network B, closed and rewarded for network A.
  // The only row that must not clear the flag is the interstitial that has merely opened.
  const ClearCase cases[] = {
      {"network A interstitial closed", S::AReady, &AdNetworkMediator::CallA_B_Interstitial,
       [](AdWorld& w) { w.a->interstitials.back()->OnAdClosed.Fire(); }, true},
      {"network A rewarded closed", S::AReady, &AdNetworkMediator::CallA_B_RewardeVideo,
       [](AdWorld& w) { w.a->rewardeds.back()->OnAdClosed.Fire(); }, true},
      {"network A reward earned", S::AReady, &AdNetworkMediator::CallA_B_RewardeVideo,
       [](AdWorld& w) { w.a->rewardeds.back()->OnUserEarnedReward.Fire({"coins", 5}); }, true},
      {"network A interstitial only opened", S::AReady, &AdNetworkMediator::CallA_B_Interstitial,
       [](AdWorld& w) { w.a->interstitials.back()->OnAdOpening.Fire(); }, false},
      {"network B interstitial finished", S::OnlyBReady, &AdNetworkMediator::CallA_B_Interstitial,
       [](AdWorld& w) { w.b->Finish("Interstitial_Android", ShowResult::Finished); }, true},
      {"network B rewarded watched", S::OnlyBReady, &AdNetworkMediator::CallA_B_RewardeVideo,
       [](AdWorld& w) { w.b->Finish("Rewarded_Android", ShowResult::Finished); }, true},
      {"network B rewarded skipped", S::OnlyBReady, &AdNetworkMediator::CallB_A_RewardeVideo,
       [](AdWorld& w) { w.b->Finish("Rewarded_Android", ShowResult::Skipped); }, true},
      {"network B show failed", S::OnlyBReady, &AdNetworkMediator::NetworkBInterstitial,
       [](AdWorld& w) { w.b->Finish("Interstitial_Android", ShowResult::Failed); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.event);
    AdWorld w;
    auto& m = Arrange(w, c.situation, false);
    (m.*c.show)();
    // Without a raised flag here, the later check for a lowered one would pass for nothing.
    ASSERT_TRUE(w.t.flags().appOpenAdManager.IsAppOpenCall);
    c.fire(w);
    // Game time is stopped after the event, so the delay has begun but cannot advance: ten real
    // seconds must leave the flag up.
    w.t.world->time().SetTimeScale(0);
    w.t.Seconds(10);
    EXPECT_TRUE(w.t.flags().appOpenAdManager.IsAppOpenCall) << "the delay stands still with the game";
    w.t.world->time().SetTimeScale(1);
    // At 60 frames a second, 58 frames are about 0.97 s, just short of the delay; the two after
    // the next check complete the second.
    w.t.Frames(58);
    EXPECT_TRUE(w.t.flags().appOpenAdManager.IsAppOpenCall);
    w.t.Frames(2);
    EXPECT_EQ(w.t.flags().appOpenAdManager.IsAppOpenCall, !c.clears);
  }
}

TEST(MediatorShows, AnInterstitialCloseRequestsTheNextOneAndAShownAdRequestsNothing) {
  AdWorld w;
  auto& m = Arrange(w, S::AReady, false);
  size_t before = w.a->interstitials.size();
  m.CallA_B_Interstitial();
  EXPECT_EQ(w.a->interstitials.size(), before);
  // Showing requested nothing, so the back of the list is still the ad that was shown, and closing
  // it must add exactly one.
  w.a->interstitials.back()->OnAdClosed.Fire();
  ASSERT_EQ(w.a->interstitials.size(), before + 1);
  // The mediator must hold the new ad as well as request it, or its next show would use the spent
  // one.
  EXPECT_EQ(m.interstitial, w.a->interstitials.back());
  EXPECT_EQ(w.a->interstitials.back()->loads, 1);
  size_t rewarded = w.a->rewardeds.size();
  w.a->rewardeds.back()->OnAdClosed.Fire();
  EXPECT_EQ(w.a->rewardeds.size(), rewarded) << "a closed rewarded ad is not requested again";
}

// The flag follows loaded ads and not the Initialize call. One call on creation and one for each
// of the two shows make 3; once the banner has loaded, the last show must leave the count at 3.
TEST(MediatorShows, UntilSomeNetworkAAdHasLoadedEveryShowReinitialisesNetworkA) {
  AdWorld w;
  auto& m = w.LoadMediator(std::string(ads_test::kIds) + R"(, "networkAInitOn": "Awak")");
  w.b->initialized = true;
  EXPECT_EQ(w.a->Count("Initialize"), 1);
  m.CallA_B_Interstitial();
  m.CallA_B_RewardeVideo();
  EXPECT_EQ(w.a->Count("Initialize"), 3);
  // A failed load neither raises the flag here nor, further down, lowers it once it is up.
  w.a->interstitials.back()->OnAdFailedToLoad.Fire({"No fill"});
  EXPECT_FALSE(m.isNetworkAInit);
  w.a->banners[0]->OnAdLoaded.Fire();
  EXPECT_TRUE(m.isNetworkAInit) << "a banner's load counts too";
  w.a->interstitials.back()->OnAdFailedToLoad.Fire({"No fill"});
  EXPECT_TRUE(m.isNetworkAInit) << "failures never reset it";
  m.CallA_B_Interstitial();
  EXPECT_EQ(w.a->Count("Initialize"), 3);
}

// One path by which an ad can end, with the cash it must leave in the store.
struct RewardCase {
  const char* path;
  std::function<void(AdWorld&)> complete;
  int paid;
  int rewardToasts;  // "Your Reward Successfully added you Reward Account", short, shown without test mode
};

TEST(MediatorRewards, EachRewardPathPaysExactlyOnceAndNothingElsePays) {
  // The sum paid is fixed: network A's event carries 7 coins, yet 1000 is stored. For network B
  // both the placement and the result decide, so a finished interstitial pays nothing, nor does a
  // rewarded video that was skipped or failed.
  const RewardCase cases[] = {
      {"A reward earned", [](AdWorld& w) { w.a->rewardeds.back()->OnUserEarnedReward.Fire({"coins", 7}); }, 1000, 0},
      {"A closed", [](AdWorld& w) { w.a->rewardeds.back()->OnAdClosed.Fire(); }, 0, 0},
      {"A earned then closed",
       [](AdWorld& w) {
         w.a->rewardeds.back()->OnUserEarnedReward.Fire({"coins", 7});
         w.a->rewardeds.back()->OnAdClosed.Fire();
       },
       1000, 0},
      {"B rewarded finished", [](AdWorld& w) { w.b->Finish("Rewarded_Android", ShowResult::Finished); }, 1000, 1},
      {"B rewarded skipped", [](AdWorld& w) { w.b->Finish("Rewarded_Android", ShowResult::Skipped); }, 0, 0},
      {"B rewarded failed", [](AdWorld& w) { w.b->Finish("Rewarded_Android", ShowResult::Failed); }, 0, 0},
      {"B interstitial finished", [](AdWorld& w) { w.b->Finish("Interstitial_Android", ShowResult::Finished); }, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    AdWorld w;
    auto& m = Arrange(w, S::AReady, false);
    // Network B's listener has been registered more than once by now.
    m.InitializeNetworkB();
    // Extra registrations must not multiply the payment: with a listener answering more than once,
    // the 1000 would become 2000 or more.
    m.InitializeNetworkB();
    // The key is absent at first, so whatever is read after the event was paid by this path alone.
    ASSERT_FALSE(w.t.store->HasKey(keys::Cash));
    c.complete(w);
    EXPECT_EQ(w.t.store->GetInt(keys::Cash), c.paid);
    EXPECT_EQ(w.CountToast("Your Reward Successfully added you Reward Account", false), c.rewardToasts);
    EXPECT_EQ(int(w.Toasts().size()), c.rewardToasts) << "no other toast outside test mode";
  }
}

// The counterpart to paying once: protection against double payment must not swallow a second,
// real reward. One video from each network gives 1000 + 1000, and the empty reward of network A
// still pays in full.
TEST(MediatorRewards, TwoVideosInARowPayTwice) {
  AdWorld w;
  Arrange(w, S::AReady, false);
  w.a->rewardeds.back()->OnUserEarnedReward.Fire({});
  w.b->Finish("Rewarded_Android", ShowResult::Finished);
  EXPECT_EQ(w.t.store->GetInt(keys::Cash), 2000);
}

TEST(MediatorShows, EventsOfAdsThatOutliveTheirMediatorAreIgnored) {
  AdWorld w;
  Arrange(w, S::AReady, false);
  // This copy keeps the ad alive after its mediator, so its events can still be fired.
  auto rewarded = w.a->rewardeds.back();
  w.t.world->Destroy(w.t.Object("Ads"));
  // A frame passes first, so the events arrive well after the destruction. A handler that still
  // reached the mediator would pay or touch an object that is gone.
  w.t.Frames(1);
  rewarded->OnUserEarnedReward.Fire({});
  rewarded->OnAdClosed.Fire();
  w.b->Finish("Rewarded_Android", ShowResult::Finished);
  EXPECT_EQ(w.t.store->GetInt(keys::Cash), 0);
}

// With network A never initialised there are no banner views and no interstitial to act on. The
// calls must return without using them and, as the last check shows, without creating a view.
TEST(MediatorShows, BannerCallsWithoutBannerViewsDoNothing) {
  AdWorld w;
  auto& m = w.LoadMediator(std::string(ads_test::kIds) + R"(, "networkAInitOn": "None")");
  m.ShowBannerCall();
  m.HideRetangleBannerCall();
  m.CallDestroyNetworkAInterstitial();
  EXPECT_EQ(m.bannerView, nullptr);
}

}  // namespace
