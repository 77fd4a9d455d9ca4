#pragma once
// The device's screen as the sandbox ad networks use it: the full-screen ad on
// it (at most one at a time, shared by both networks) and network A's banners.
// Main thread only. What is on screen is typed, so that whoever draws it (the
// window's ad overlay) or asks about it (a play script's `ad showing B
// Rewarded_Android`) never reads it from the transcript's wording.
//
// An ad takes the screen when the game shows it; its network reports that it
// opened (on the main thread, at the next frame), and then the game goes to the
// background. Ending it brings the game back at once, and its network reports
// the close at the next frame, so the game hears of its return before it hears
// the close, as on the device.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnetworks/NetworkA.h"

namespace engine {
class World;
}

namespace engine::ads {

enum class AdNetworkId { A, B };
enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

// How the player ended a full-screen ad.
enum class AdOutcome {
  Closed,   // closed with its close button
  Watched,  // watched to the end (a rewarded ad pays)
  Skipped,  // left early
};

// A full-screen ad on the screen.
struct ScreenAd {
  AdNetworkId network = AdNetworkId::A;
  FullScreenAdKind kind = FullScreenAdKind::Interstitial;
  std::string placement;  // network A: the ad unit; network B: the placement id

  bool rewarded() const { return kind == FullScreenAdKind::Rewarded; }
  // As the transcript names it: "A interstitial", "A rewarded", "A app-open",
  // "B Rewarded_Android".
  std::string name() const;
};

// A banner view of network A that shows on the screen.
struct ScreenBanner {
  BannerSize size = BannerSize::SmartBanner;
  AdPosition position = AdPosition::Top;
  std::string unit;
};

class SandboxScreen {
 public:
  explicit SandboxScreen(World& world) : world_(world) {}

  // The full-screen ad on screen, if any.
  const std::optional<ScreenAd>& showing() const { return showing_; }
  // The number of the presentation on screen (or of the last one): an ad
  // shown again is a new presentation.
  uint64_t presentation() const { return presentation_; }
  // Puts an ad on screen; returns its presentation number, or 0 when another ad
  // is showing already. `onEnd` hears how the player ended it.
  uint64_t Present(ScreenAd ad, std::function<void(AdOutcome)> onEnd);
  // The ad's network has reported it open: the game goes to the background,
  // unless that presentation has ended already.
  void EnterBackground(uint64_t presentation);
  // Ends the ad on screen, brings the game back to the foreground and tells its
  // network. False when no ad is showing.
  bool End(AdOutcome outcome);
  // Takes the ads off the screen without telling anyone: their networks are going.
  void Clear();

  // A number for a new banner view, by which it shows and hides itself.
  uint64_t NewBannerId() { return ++lastBanner_; }
  void ShowBanner(uint64_t id, ScreenBanner banner) { banners_[id] = std::move(banner); }
  void HideBanner(uint64_t id) { banners_.erase(id); }
  // Whether a banner of that size is on screen.
  bool BannerShown(BannerSize size) const;
  // The banners on screen, in the order their views were made.
  std::vector<ScreenBanner> banners() const;

 private:
  World& world_;
  std::optional<ScreenAd> showing_;
  std::function<void(AdOutcome)> onEnd_;
  uint64_t presentation_ = 0;
  std::map<uint64_t, ScreenBanner> banners_;
  uint64_t lastBanner_ = 0;
};

}  // namespace engine::ads
