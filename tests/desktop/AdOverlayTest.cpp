// The ad overlay's part in ending a full-screen ad as the player does, and
// the banners it follows from the ad networks' trace.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/ui/AdOverlay.h"

namespace {

using desktop::AdEnd;
using desktop::AdOverlay;

// A sandbox screen that shows one ad until it is ended.
struct FakeScreen {
  std::optional<std::string> showing;
  std::vector<AdEnd> ends;
  desktop::FullScreenAds Connection() {
    return {[this] { return showing; },
            [this](AdEnd how) {
              if (!showing) return false;
              ends.push_back(how);
              showing.reset();
              return true;
            }};
  }
};

engine::Vec2 CentreOf(const engine::CanvasRect& r) { return r.center; }

TEST(AdOverlay, TellsTheKindsOfFullScreenAdApart) {
  EXPECT_EQ(AdOverlay::KindOf("A interstitial"), AdOverlay::Kind::Interstitial);
  EXPECT_EQ(AdOverlay::KindOf("B Interstitial_Android"), AdOverlay::Kind::Interstitial);
  EXPECT_EQ(AdOverlay::KindOf("A rewarded"), AdOverlay::Kind::Rewarded);
  EXPECT_EQ(AdOverlay::KindOf("B Rewarded_Android"), AdOverlay::Kind::Rewarded);
  EXPECT_EQ(AdOverlay::KindOf("A app-open"), AdOverlay::Kind::AppOpen);
  EXPECT_EQ(AdOverlay::KindOf(""), AdOverlay::Kind::None);
}

TEST(AdOverlay, AnInterstitialClosesOnlyOnceItsCloseButtonHasAppeared) {
  FakeScreen screen{"A interstitial", {}};
  AdOverlay overlay;
  overlay.Connect(screen.Connection());
  overlay.Update(0);
  engine::Vec2 close = CentreOf(AdOverlay::CloseButton(AdOverlay::Kind::Interstitial));
  EXPECT_TRUE(overlay.Press(close)) << "the ad takes every press";
  EXPECT_TRUE(overlay.Back());
  EXPECT_TRUE(screen.ends.empty()) << "not closable yet";
  overlay.Update(AdOverlay::kCloseAfter);
  EXPECT_TRUE(overlay.Press({640, 360})) << "a press beside the button does nothing but is taken";
  EXPECT_TRUE(screen.ends.empty());
  overlay.Press(close);
  EXPECT_EQ(screen.ends, (std::vector<AdEnd>{AdEnd::Closed}));
  EXPECT_FALSE(overlay.fullScreen());
  EXPECT_FALSE(overlay.Press({640, 360})) << "with no ad up, presses reach the game";
}

TEST(AdOverlay, ARewardedVideoLeftEarlyIsSkippedAndOneWatchedToTheEndPays) {
  for (double watched : {1.0, AdOverlay::kRewardSeconds}) {
    FakeScreen screen{"B Rewarded_Android", {}};
    AdOverlay overlay;
    overlay.Connect(screen.Connection());
    overlay.Update(0);
    overlay.Update(watched);
    overlay.Back();
    EXPECT_EQ(screen.ends, (std::vector<AdEnd>{watched < AdOverlay::kRewardSeconds ? AdEnd::Skipped : AdEnd::Watched}))
        << "after " << watched << " s";
  }
}

TEST(AdOverlay, BannersFollowTheNetworksShownAndHiddenLines) {
  AdOverlay overlay;
  overlay.OnTrace("A banner (smart banner, top) shown");
  overlay.OnTrace("A banner (medium rectangle, bottom-left) shown");
  EXPECT_TRUE(overlay.topBanner());
  EXPECT_TRUE(overlay.mediumRectangle());
  EXPECT_TRUE(overlay.Press(CentreOf(AdOverlay::MediumRectangleRect())));
  overlay.OnTrace("A banner (medium rectangle, bottom-left) hidden");
  overlay.OnTrace("A interstitial loaded");
  EXPECT_TRUE(overlay.topBanner());
  EXPECT_FALSE(overlay.mediumRectangle());
  EXPECT_FALSE(overlay.Press(CentreOf(AdOverlay::MediumRectangleRect())));
}

}  // namespace

#endif
