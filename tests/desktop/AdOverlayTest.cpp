// The ad overlay's part in ending a full-screen ad as the player does, and
// the banners it shows, all as the sandbox screen has them on it.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/ui/AdOverlay.h"
#include "platform/ads/BannerAreas.h"
#include "platform/ads/SandboxScreen.h"
#include "support/TestWorld.h"

namespace {

using desktop::AdOverlay;
using engine::ads::AdNetworkId;
using engine::ads::AdOutcome;
using engine::ads::FullScreenAdKind;
using engine::ads::ScreenAd;

// A sandbox screen of a test world, with an overlay on it that hears how each
// ad was ended.
struct Screen {
  testing_support::TestWorld t;
  engine::ads::SandboxScreen screen{*t.world};
  AdOverlay overlay;
  std::vector<AdOutcome> ends;

  Screen() { overlay.Connect([this] { return &screen; }); }
  void Show(ScreenAd ad) {
    ASSERT_NE(screen.Present(std::move(ad), [this](AdOutcome how) { ends.push_back(how); }), 0u);
    overlay.Update(0);
  }
};

engine::Vec2 CentreOf(const engine::CanvasRect& r) { return r.center; }

TEST(AdOverlay, TellsTheKindsOfFullScreenAdApartByWhatTheScreenSaysNotByTheirNames) {
  struct Case {
    ScreenAd ad;
    AdOverlay::Kind kind;
  } cases[] = {
      {{AdNetworkId::A, FullScreenAdKind::Interstitial, "unit"}, AdOverlay::Kind::Interstitial},
      {{AdNetworkId::B, FullScreenAdKind::Interstitial, "Interstitial_Android"}, AdOverlay::Kind::Interstitial},
      {{AdNetworkId::A, FullScreenAdKind::Rewarded, "unit"}, AdOverlay::Kind::Rewarded},
      {{AdNetworkId::B, FullScreenAdKind::Rewarded, "Rewarded_Android"}, AdOverlay::Kind::Rewarded},
      // A rewarded placement that says nothing of it in its name is rewarded all the same.
      {{AdNetworkId::B, FullScreenAdKind::Rewarded, "bonus_video"}, AdOverlay::Kind::Rewarded},
      // And an interstitial named like a rewarded one is an interstitial.
      {{AdNetworkId::B, FullScreenAdKind::Interstitial, "not_rewarded_at_all"}, AdOverlay::Kind::Interstitial},
      {{AdNetworkId::A, FullScreenAdKind::AppOpen, "unit"}, AdOverlay::Kind::AppOpen},
  };
  for (const Case& c : cases) {
    Screen s;
    EXPECT_EQ(s.overlay.kind(), AdOverlay::Kind::None);
    s.Show(c.ad);
    EXPECT_EQ(s.overlay.kind(), c.kind) << c.ad.name();
  }
}

TEST(AdOverlay, AnInterstitialClosesOnlyOnceItsCloseButtonHasAppeared) {
  Screen s;
  s.Show({AdNetworkId::A, FullScreenAdKind::Interstitial, "unit"});
  engine::Vec2 close = CentreOf(AdOverlay::CloseButton(AdOverlay::Kind::Interstitial));
  EXPECT_TRUE(s.overlay.Press(close)) << "the ad takes every press";
  EXPECT_TRUE(s.overlay.Back());
  EXPECT_TRUE(s.ends.empty()) << "not closable yet";
  s.overlay.Update(AdOverlay::kCloseAfter);
  EXPECT_TRUE(s.overlay.Press({640, 360})) << "a press beside the button does nothing but is taken";
  EXPECT_TRUE(s.ends.empty());
  s.overlay.Press(close);
  EXPECT_EQ(s.ends, (std::vector<AdOutcome>{AdOutcome::Closed}));
  EXPECT_FALSE(s.screen.showing());
  EXPECT_FALSE(s.overlay.fullScreen());
  EXPECT_FALSE(s.overlay.Press({640, 360})) << "with no ad up, presses reach the game";
}

// The window draws only frames whose picture changed: an ad the player ends
// between two updates must still tell the next update that the picture
// changed, or the ad's last picture stays on the screen over the game.
TEST(AdOverlay, AnAdThePlayerEndsIsAChangeOfThePictureInTheNextUpdate) {
  for (FullScreenAdKind kind : {FullScreenAdKind::Interstitial, FullScreenAdKind::Rewarded, FullScreenAdKind::AppOpen}) {
    Screen s;
    s.Show({AdNetworkId::A, kind, "unit"});
    s.overlay.Update(AdOverlay::kCloseAfter);
    s.overlay.Update(0);
    // A rewarded video moves all the time; the others hold still once closable.
    if (kind != FullScreenAdKind::Rewarded) {
      ASSERT_FALSE(s.overlay.changed()) << int(kind) << ": a still ad is no change";
    }
    s.overlay.Press(CentreOf(AdOverlay::CloseButton(s.overlay.kind())));
    ASSERT_EQ(s.ends.size(), 1u) << int(kind);
    s.overlay.Update(0);
    EXPECT_TRUE(s.overlay.changed()) << int(kind) << ": the ad's picture must be wiped";
    s.overlay.Update(0);
    EXPECT_FALSE(s.overlay.changed()) << int(kind) << ": and then the screen holds still";
  }
}

TEST(AdOverlay, ARewardedVideoLeftEarlyIsSkippedAndOneWatchedToTheEndPays) {
  for (const char* placement : {"Rewarded_Android", "bonus_video"}) {
    for (double watched : {1.0, AdOverlay::kRewardSeconds}) {
      Screen s;
      s.Show({AdNetworkId::B, FullScreenAdKind::Rewarded, placement});
      s.overlay.Update(watched);
      s.overlay.Back();
      EXPECT_EQ(s.ends, (std::vector<AdOutcome>{watched < AdOverlay::kRewardSeconds ? AdOutcome::Skipped
                                                                                     : AdOutcome::Watched}))
          << placement << " after " << watched << " s";
    }
  }
}

TEST(AdOverlay, ANewPresentationOfTheSameAdStartsItsCountdownAgain) {
  Screen s;
  ScreenAd ad{AdNetworkId::A, FullScreenAdKind::Interstitial, "unit"};
  s.Show(ad);
  s.overlay.Update(AdOverlay::kCloseAfter);
  EXPECT_TRUE(s.screen.End(AdOutcome::Closed));
  s.Show(ad);  // no frame in between
  s.overlay.Back();
  EXPECT_EQ(s.ends, (std::vector<AdOutcome>{AdOutcome::Closed})) << "the second one was closable at once";
  EXPECT_TRUE(s.screen.showing());
}

TEST(AdOverlay, BannersAreTheOnesOnTheScreenWhereTheirViewsAskedToBe) {
  using engine::ads::AdPosition;
  using engine::ads::BannerSize;
  Screen s;
  uint64_t top = s.screen.NewBannerId(), rectangle = s.screen.NewBannerId();
  s.screen.ShowBanner(top, {BannerSize::SmartBanner, AdPosition::Top, "t"});
  s.screen.ShowBanner(rectangle, {BannerSize::MediumRectangle, AdPosition::BottomLeft, "r"});
  s.overlay.Update(0);
  EXPECT_TRUE(s.overlay.BannerShown(BannerSize::SmartBanner));
  EXPECT_TRUE(s.overlay.BannerShown(BannerSize::MediumRectangle));
  // The screens keep their buttons clear of these very areas: a press just
  // inside one is the banner's, one just beside it reaches the game.
  const engine::CanvasRect topArea = engine::ads::TopBannerArea(), rectArea = engine::ads::MediumRectangleArea();
  const float topEdge = topArea.center.y - topArea.size.y / 2, rightEdge = rectArea.center.x + rectArea.size.x / 2;
  EXPECT_TRUE(s.overlay.Press({40, topEdge + 1}));
  EXPECT_FALSE(s.overlay.Press({40, topEdge - 1}));
  EXPECT_TRUE(s.overlay.Press({rightEdge - 1, rectArea.center.y}));
  EXPECT_FALSE(s.overlay.Press({rightEdge + 1, rectArea.center.y}));
  s.screen.HideBanner(rectangle);
  s.overlay.Update(0);
  EXPECT_TRUE(s.overlay.BannerShown(BannerSize::SmartBanner));
  EXPECT_FALSE(s.overlay.BannerShown(BannerSize::MediumRectangle));
  EXPECT_FALSE(s.overlay.Press(CentreOf(rectArea)));

  // A banner asked for elsewhere is drawn and pressed there, not at the game's usual place.
  s.screen.HideBanner(top);
  s.screen.ShowBanner(s.screen.NewBannerId(), {BannerSize::SmartBanner, AdPosition::Bottom, "b"});
  s.overlay.Update(0);
  const engine::CanvasRect bottom = engine::ads::BannerArea({BannerSize::SmartBanner, AdPosition::Bottom});
  ASSERT_EQ(s.overlay.banners().size(), 1u);
  EXPECT_EQ(s.overlay.banners()[0].area.center.y, bottom.center.y);
  EXPECT_TRUE(s.overlay.Press(CentreOf(bottom)));
  EXPECT_FALSE(s.overlay.Press(CentreOf(topArea)));
}

}  // namespace

#endif
