// The ad mediator's set-up: which life-cycle step initialises which network,
// the id checks, the connection warning, network B's retry loop in real time,
// duplicates across scene loads, destruction and consent.

#include <gtest/gtest.h>

#include "AdWorld.h"
#include "ads/AdNetworkMediator.h"
#include "progress/ProgressKeys.h"
#include "ExpectedTexts.h"
#include "support/ShippedScenes.h"

using ads_test::AdWorld;
using ads_test::kIds;
using game::AdNetworkMediator;
namespace keys = game::keys;

namespace {

using ad_tests::kNoInternet;


// Network A's life-cycle requests, in the order they must come.
const std::vector<std::string> kNetworkARequests = {"CreateBannerView", "CreateBannerView", "Initialize",
                                                    "CreateInterstitial", "CreateRewardedAd"};

// Network B belongs to the creation step and network A to the first frame, so both sides are
// checked before and after a single frame. Comparing the whole call list of network A pins number
// and order at once: an extra request or a swapped pair fails it.
TEST(MediatorSetUp, DefaultsInitialiseNetworkBOnCreationAndNetworkABeforeTheFirstFrameThenStartTheRetry) {
  AdWorld w;
  auto& m = w.LoadMediator(kIds);
  ASSERT_EQ(w.b->inits.size(), 1u);
  EXPECT_EQ(w.b->inits[0].gameId, "game");
  EXPECT_FALSE(w.b->inits[0].testMode);
  EXPECT_EQ(w.b->addListenerCalls, 1);
  // Has to be checked before any frame runs, because the first frame is what makes network A's
  // requests.
  EXPECT_TRUE(w.a->calls.empty());
  w.t.Frames(1);
  EXPECT_EQ(w.a->calls, kNetworkARequests);
  ASSERT_EQ(w.a->banners.size(), 2u);
  EXPECT_EQ(w.a->banners[0]->size, engine::ads::BannerSize::SmartBanner);
  EXPECT_EQ(w.a->banners[0]->position, engine::ads::AdPosition::Top);
  EXPECT_EQ(w.a->banners[1]->size, engine::ads::BannerSize::MediumRectangle);
  EXPECT_EQ(w.a->banners[1]->position, engine::ads::AdPosition::BottomLeft);
  EXPECT_EQ(w.a->banners[0]->loads, 1);
  EXPECT_EQ(w.a->interstitials[0]->unitId, "inter");
  EXPECT_EQ(w.a->rewardeds[0]->unitId, "rewarded");
  EXPECT_EQ(m.bannerView, w.a->banners[0]);
  EXPECT_EQ(m.bannerViewRetangle, w.a->banners[1]);
  // The logged flag is False because initialising does not raise it; it goes up when a network A
  // ad reports that it has loaded.
  EXPECT_TRUE(w.t.world->log().Contains("NetworkA Initialize isNetworkAInit : False"));
  // Just past the first retry at 3 s and well before the second at 5 s, so exactly one init is
  // added to the one made on creation.
  w.t.Seconds(3.05);
  EXPECT_EQ(w.b->inits.size(), 2u) << "network B was not initialised, so the retry loop runs";
  EXPECT_TRUE(w.Toasts().empty()) << "no toast outside test mode";
}

// The counts are running totals, not increases. For network A they count banner views, which come
// in pairs, so OnActivate reads 2, 2, 4; network B's cases reuse the struct with one per
// initialisation, so the same timing reads 1, 1, 2.
struct TimingCase {
  const char* timing;
  int afterCreation;      // network A banner views after creation and activation
  int afterFirstFrame;    // after the first frame
  int afterReactivation;  // after a deactivation and activation
};

class NetworkATiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NetworkATiming, BannersAndAdsAreRequestedAtTheChosenMoment) {
  TimingCase c = GetParam();
  AdWorld w;
  // The text continues the fields of kIds, and the final quote closes the timing's value. Network
  // B is set to None so that the last check can show that network A's timing leaves it alone.
  w.LoadMediator(std::string(kIds) + R"(, "networkBInitOn": "None", "networkAInitOn": ")" + c.timing + "\"");
  EXPECT_EQ(w.a->Count("CreateBannerView"), c.afterCreation);
  w.t.Frames(1);
  EXPECT_EQ(w.a->Count("CreateBannerView"), c.afterFirstFrame);
  // One Initialize goes with each pair of banner views, so a total of 2 views means 1 call and 0
  // means none.
  EXPECT_EQ(w.a->Count("Initialize"), c.afterFirstFrame / 2);
  // No frame runs between the toggle and the checks, so a repeated request must come out of the
  // activation itself. Only OnActivate repeats, going from 2 views to 4; Awak and Start stay at 2.
  w.t.Object("Ads").SetActive(false);
  w.t.Object("Ads").SetActive(true);
  EXPECT_EQ(w.a->Count("CreateBannerView"), c.afterReactivation);
  EXPECT_EQ(w.a->Count("CreateInterstitial"), c.afterReactivation / 2);
  EXPECT_TRUE(w.b->inits.empty());
}

// The timing text is both the value put into the scene field and the test's name, so it must be
// unique in the list and hold only characters that gtest accepts in names.
INSTANTIATE_TEST_SUITE_P(Timings, NetworkATiming,
                         ::testing::Values(TimingCase{"None", 0, 0, 0}, TimingCase{"Awak", 2, 2, 2},
                                           TimingCase{"Start", 0, 2, 2}, TimingCase{"OnActivate", 2, 2, 4}),
                         [](auto& info) { return std::string(info.param.timing); });

class NetworkBTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NetworkBTiming, NetworkBIsInitialisedAtTheChosenMoment) {
  TimingCase c = GetParam();
  AdWorld w;
  w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "None", "networkBInitOn": ")" + c.timing + "\"");
  w.b->now = [] { return 0.0; };
  EXPECT_EQ(int(w.b->inits.size()), c.afterCreation);
  w.b->initialized = c.afterCreation > 0;  // no retry loop in the way once it has
  w.t.Frames(1);
  EXPECT_EQ(int(w.b->inits.size()), c.afterFirstFrame);
  // Set for every row before the toggle, including Start and None, where it was still false during
  // the first frame.
  w.b->initialized = true;
  w.t.Object("Ads").SetActive(false);
  w.t.Object("Ads").SetActive(true);
  // Listener registrations are counted here rather than inits: network B already reports itself
  // initialised, yet the OnActivate row must still go from 1 to 2.
  EXPECT_EQ(w.b->addListenerCalls, c.afterReactivation) << "the listener is registered on every call";
  EXPECT_TRUE(w.a->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Timings, NetworkBTiming,
                         ::testing::Values(TimingCase{"None", 0, 0, 0}, TimingCase{"Awak", 1, 1, 1},
                                           TimingCase{"Start", 0, 1, 1}, TimingCase{"OnActivate", 1, 1, 2}),
                         [](auto& info) { return std::string(info.param.timing); });

TEST(MediatorSetUp, BothTimingsNoneInitialiseNothingAndStartNoRetry) {
  AdWorld w;
  w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "None", "networkBInitOn": "None", "useToastTestMode": true)");
  // Longer than the whole retry schedule, whose last attempt would come at 13 s, so a loop started
  // by mistake would be seen.
  w.t.Seconds(20);
  w.t.Object("Ads").SetActive(false);
  w.t.Object("Ads").SetActive(true);
  EXPECT_TRUE(w.a->calls.empty());
  EXPECT_TRUE(w.b->inits.empty());
  // The second argument asks for a long toast. Each count is exactly 1 although the object was
  // switched off and on, so reactivation must not repeat the messages.
  EXPECT_EQ(w.CountToast("<color=red>NetworkA is not Initized due to Init Type is None </color>", true), 1);
  EXPECT_EQ(w.CountToast("<color=red>NetworkB is not Initized due to Init Type is None </color>", true), 1);
  EXPECT_EQ(w.CountToast("<color=red>Ads are not Initized due to Init Type is None </color>", true), 1);
  EXPECT_EQ(w.CountToast("NetworkB Initialize On : None\nNetworkA Initialize On : None", false), 1);
}

struct MissingIdCase {
  const char* emptied;
  const char* toast;
};

class MissingId : public ::testing::TestWithParam<MissingIdCase> {};

// Both networks are timed to the creation step, so one missing id has to hold back both: an empty
// network B id also keeps network A from making any request.
TEST_P(MissingId, CreationStopsAtTheFirstMissingIdAndAsksForItInTestModeOnly) {
  MissingIdCase c = GetParam();
  for (bool testMode : {false, true}) {
    AdWorld w;
    // The emptied field comes after kIds so that it replaces the id given there.
    w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "Awak", ")" + c.emptied + R"(": "", "useToastTestMode": )" +
                   (testMode ? "true" : "false"));
    EXPECT_TRUE(w.a->calls.empty());
    EXPECT_TRUE(w.b->inits.empty());
    // The full list is compared, so a second toast for a later check would fail as well.
    EXPECT_EQ(w.ToastTexts(), testMode ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    if (testMode) {
      EXPECT_TRUE(w.Toasts()[0].isLong);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ids, MissingId,
    ::testing::Values(MissingIdCase{"NetworkA_App_Id", "<color=red>Please Assign NetworkA App Id</color>"},
                      MissingIdCase{"NetworkA_InterStitial_Id", "<color=red>Please Assign NetworkA InterStitial Id</color>"},
                      MissingIdCase{"NetworkA_RewardedVideo_Id",
                                    "<color=red>Please Assign NetworkA RewardedVideo Id</color>"},
                      MissingIdCase{"NetworkBId", "Please Assign NetworkB Id"}),
    [](auto& info) { return std::string(info.param.emptied); });

// Unlike the other ids, an empty banner id stops nothing: both banner views are still made, with
// the empty text as their unit, and network B is initialised as usual.
TEST(MediatorSetUp, AnEmptyBannerIdIsNotTestedAndTheBannersAskForAnEmptyUnit) {
  AdWorld w;
  w.LoadMediator(std::string(kIds) + R"(, "NetworkA_Banner_Id": "", "networkAInitOn": "Awak")");
  ASSERT_EQ(w.a->banners.size(), 2u);
  EXPECT_EQ(w.a->banners[0]->unitId, "");
  EXPECT_EQ(w.b->inits.size(), 1u);
}

TEST(MediatorSetUp, OfflineEachStepWarnsWithTheLongConnectionToastAndInitialisesNothing) {
  AdWorld w;
  // The connection is cut before the mediator is made, because the creation step already tests it.
  w.t.network->Set(false);
  w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "OnActivate")");
  w.t.Seconds(20);
  EXPECT_TRUE(w.a->calls.empty());
  EXPECT_TRUE(w.b->inits.empty());
  // Each step warns by itself, even the first frame, to which neither network is assigned here.
  // The 20 seconds also show that no retry loop runs on and adds a fourth toast.
  EXPECT_EQ(w.CountToast(kNoInternet, true), 3) << "creation, activation and first frame";
  EXPECT_EQ(w.Toasts().size(), 3u);
}

TEST(MediatorSetUp, TheRetryLoopInitialisesNetworkBEveryTwoRealSecondsFromThreeToThirteenAndGivesUpAtSix) {
  AdWorld w;
  auto& m = w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "None", "networkBInitOn": "Start")");
  w.t.world->time().SetTimeScale(0);  // real time: the loop goes on while the game stands still
  w.t.Frames(1);
  // Taken after the first frame, in which Start makes the first init, and on the unscaled clock,
  // since the scaled one is stopped.
  double started = w.t.world->time().unscaledTime();
  // Far beyond the last attempt at 13 s, so a seventh at 15 s would be caught.
  w.t.Seconds(30);
  std::vector<double> at;
  // Index 0 is the init made by Start, so the retries begin at 1.
  for (size_t i = 1; i < w.b->inits.size(); ++i) at.push_back(w.b->inits[i].at - started);
  ASSERT_EQ(at.size(), 6u);
  // Expected times are 3, 5, 7, 9, 11 and 13 s. The tolerance of 1.5/60 s is a frame and a half,
  // since an attempt can only fall on a frame.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 3.0 + 2.0 * double(i), 1.5 / 60) << "attempt " << i;
  EXPECT_EQ(m.counter, 6);
  EXPECT_EQ(w.b->addListenerCalls, 1) << "the retries register no listener";
}

TEST(MediatorSetUp, TheRetryLoopEndsAsSoonAsNetworkBReportsItselfInitialised) {
  AdWorld w;
  auto& m = w.LoadMediator(std::string(kIds) + R"(, "networkAInitOn": "None", "useToastTestMode": true)");
  w.t.Frames(1);
  w.t.Seconds(6);  // attempts at 3 and 5 s
  // Set at 6 s, between the attempts at 5 and 7 s, so the loop finds it at its next turn. That
  // leaves three inits, one on creation and two retries, and a counter of 2.
  w.b->initialized = true;
  w.t.Seconds(20);
  EXPECT_EQ(w.b->inits.size(), 3u);
  EXPECT_EQ(m.counter, 2);
  EXPECT_EQ(w.CountToast("NetworkB Initialized : True", false), 1);
  EXPECT_EQ(w.CountToast("NetworkB is still not Initialized : False", false), 2);
}

TEST(MediatorSetUp, ADuplicateKeptAcrossLoadsIsDestroyedYetStillRunsItsCreationStep) {
  AdWorld w(testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/ads/scenes"));
  ASSERT_TRUE(w.t.world->Boot());
  w.t.Frames(1);
  auto* first = w.t.flags().adNetworkMediator.instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(w.a->Count("CreateBannerView"), 2);
  // The second scene brings a mediator of its own, which meets the one kept from the first.
  w.t.world->scenes().LoadScene(1);
  w.t.Frames(2);
  EXPECT_EQ(w.t.flags().adNetworkMediator.instance.get(), first);
  EXPECT_EQ(w.t.world->FindAll<AdNetworkMediator>().size(), 1u);
  EXPECT_EQ(w.a->Count("CreateBannerView"), 4) << "the duplicate requested its own banner views";
  // One init from each mediator; only a few frames have passed, so no retry is among them.
  EXPECT_EQ(w.b->inits.size(), 2u);
  EXPECT_EQ(w.CountToast("Instance Destoryed on Start", false), 1);
  EXPECT_EQ(w.CountToast("NetworkA Objects Destroyed", true), 1);
  // The duplicate's listener is gone with it: a reward pays once.
  w.b->Finish("Rewarded_Android", engine::ads::ShowResult::Finished);
  // One payment is 1000; a second listener still paying would make it 2000.
  EXPECT_EQ(w.t.store->GetInt(keys::Cash), 1000);
}

TEST(MediatorSetUp, DestructionDestroysTheInterstitialOnlyAndForgetsNetworkA) {
  AdWorld w;
  auto& m = w.ReadyMediator();
  EXPECT_TRUE(m.isNetworkAInit);
  // A copy of the pointer, so that the ad can still be examined after its mediator is gone.
  auto interstitial = w.a->interstitials.back();
  w.t.world->Destroy(w.t.Object("Ads"));
  EXPECT_EQ(interstitial->destroys, 1);
  for (auto& banner : w.a->banners) EXPECT_EQ(banner->destroys, 0);
  // No frame runs after Destroy, so the clean-up must happen within the call itself. The flag was
  // checked to be true beforehand, which gives this false its meaning.
  EXPECT_FALSE(m.isNetworkAInit);
  EXPECT_FALSE(w.t.flags().adNetworkMediator.instance);
}

struct ConsentCase {
  void (AdNetworkMediator::*accept)();
  std::vector<std::string> categories;
  // How often AdsAccept is set to 1, once for each category sent.
  int writes;
};

TEST(MediatorConsent, GdprSendsGdprThenPrivacyAndCcpaOnlyPrivacyEachWritingAdsAccept) {
  for (auto c : {ConsentCase{&AdNetworkMediator::AcceptGDPR, {"gdpr", "privacy"}, 2},
                 ConsentCase{&AdNetworkMediator::AcceptCCPA, {"privacy"}, 1}}) {
    AdWorld w;
    auto& m = w.LoadMediator("");
    EXPECT_TRUE(w.b->metaData.empty()) << "nothing is sent at start-up";
    EXPECT_FALSE(m.IsAdsAccepted());
    int writes = 0;
    // The stored value ends as 1 in both cases, so only a listener can tell two writes from one.
    w.t.store->AddWriteListener([&](std::string_view key, int32_t value) {
      if (key == keys::AdsAccept && value == 1) ++writes;
    });
    (m.*c.accept)();
    std::vector<std::string> categories;
    for (auto& meta : w.b->metaData) {
      categories.push_back(meta.category);
      EXPECT_EQ(meta.values, (std::map<std::string, std::string>{{"consent", "true"}}));
    }
    EXPECT_EQ(categories, c.categories);
    EXPECT_EQ(writes, c.writes);
    EXPECT_TRUE(m.IsAdsAccepted());
  }
}

// The rejected name goes first and the active scene is checked to be still 0, so the later move to
// 1 can only come from the valid name. A frame follows each call because the load is not complete
// when the call returns.
TEST(MediatorScenes, LoadSceneLoadsOnlyNamesOfTheBuildList) {
  AdWorld w(testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/ads/scenes"));
  ASSERT_TRUE(w.t.world->Boot());
  auto& m = *w.t.flags().adNetworkMediator.instance;
  m.LoadScene("../../etc/passwd");
  w.t.Frames(1);
  EXPECT_EQ(w.t.world->scenes().activeBuildIndex(), 0);
  m.LoadScene("second");
  w.t.Frames(1);
  EXPECT_EQ(w.t.world->scenes().activeBuildIndex(), 1);
}

}  // namespace
