#pragma once
// The sandbox ads as a phone shows them, over everything else:
//
//   banners              each where its view asked to be (BannerAreas.h: the
//                        top banner a strip across the top, the medium
//                        rectangle 300x250 at the bottom left)
//
// A full-screen ad covers the whole screen; its card and controls keep to the
// safe area, the close button in its top-right corner, big enough for a thumb.
//   interstitial         full screen; its close button appears after 3 s
//   rewarded video       full screen with a countdown to the reward; closing it
//                        early skips it, after the countdown a reward notice
//                        and a close button end it as watched
//   app-open ad          full screen with "Continue to app"
//
// What is up is what the sandbox's screen says is on it (SandboxScreen.h):
// the full-screen ad, typed by network, kind and placement, and network A's
// banners. The player ends a full-screen ad here (tap, or the back key), and
// the screen brings the game back. While one is up, no press reaches the game
// below.

#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/Letterbox.h"
#include "desktop/ui/Font.h"
#include "desktop/ui/UiBatch.h"
#include "platform/ads/SandboxScreen.h"

namespace desktop {

// The sandbox screen of the world, looked up at each use: the networks may be
// put in place after the window opens, or not at all (nullptr).
using ScreenFinder = std::function<engine::ads::SandboxScreen*()>;

class AdOverlay {
 public:
  static constexpr double kCloseAfter = 3.0;       // interstitial: seconds before it can be closed
  static constexpr double kRewardSeconds = 5.0;    // rewarded: length of the "video"

  enum class Kind { None, Interstitial, Rewarded, AppOpen };
  static Kind KindOf(const engine::ads::ScreenAd& ad);

  void Connect(ScreenFinder screen) { findScreen_ = std::move(screen); }
  // `screen`: where the banners and controls go (the window's, as fitted).
  void Update(double realDelta, const engine::CanvasScreen& screen = {});
  void Draw(const Letterbox& letterbox, UiBatch& batch, Font& font) const;

  // A press at a canvas point; true when the overlay took it (a full-screen ad
  // takes every press).
  bool Press(engine::Vec2 canvas);
  // The back key: ends a full-screen ad as its close button would. True when
  // one was up.
  bool Back();

  bool fullScreen() const { return kind_ != Kind::None; }
  // Whether the last Update changed what the overlay shows: a banner or a
  // full-screen ad put up or taken down, the interstitial's countdown, the
  // rewarded video (which moves all along).
  bool changed() const { return changed_; }
  Kind kind() const { return kind_; }
  // The banners on screen, each with the part of the canvas it covers.
  struct ShownBanner {
    engine::ads::BannerSize size;
    engine::CanvasRect area;
  };
  const std::vector<ShownBanner>& banners() const { return banners_; }
  bool BannerShown(engine::ads::BannerSize size) const;
  double shownFor() const { return shownFor_; }

  // Where the close (or continue) control of the full-screen ad is on
  // `screen`, canvas units.
  static engine::CanvasRect CloseButton(Kind kind, const engine::CanvasScreen& screen = {});
  // The card of an interstitial or app-open ad (the app-open ad's continue
  // button lies in it).
  static engine::CanvasRect Card(Kind kind, const engine::CanvasScreen& screen = {});

 private:
  // The full-screen ad that the screen shows now, and for how long.
  void Follow(engine::ads::SandboxScreen* screen, double realDelta);
  bool closable() const;
  // The interstitial's seconds until it can be closed, 0 when it can (or is
  // another kind).
  int Countdown() const;
  void End(engine::ads::AdOutcome how);
  void DrawFullScreen(const Letterbox& letterbox, UiBatch& batch, Font& font) const;
  void DrawBanner(const Letterbox& letterbox, UiBatch& batch, Font& font, const ShownBanner& banner) const;

  ScreenFinder findScreen_;
  Kind kind_ = Kind::None;
  engine::ads::AdNetworkId network_ = engine::ads::AdNetworkId::A;
  uint64_t presentation_ = 0;  // the screen's, of the ad up
  double shownFor_ = 0;
  std::vector<ShownBanner> banners_;
  engine::CanvasScreen screen_;
  // The kind drawn by the last update: an ad the player ends between two
  // updates (End) must still count as a change of the picture.
  Kind kindDrawn_ = Kind::None;
  bool changed_ = false;
};

}  // namespace desktop
