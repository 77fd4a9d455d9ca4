#include "platform/ads/SandboxScreen.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine::ads {

namespace {
const char* OutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Closed: return "closed";
    case AdOutcome::Watched: return "watched";
    case AdOutcome::Skipped: return "skipped";
  }
  return "ended";
}
}  // namespace

std::string ScreenAd::name() const {
  if (network == AdNetworkId::B) return "B " + placement;
  switch (kind) {
    case FullScreenAdKind::Interstitial: return "A interstitial";
    case FullScreenAdKind::Rewarded: return "A rewarded";
    case FullScreenAdKind::AppOpen: return "A app-open";
  }
  return "A";
}

uint64_t SandboxScreen::Present(ScreenAd ad, std::function<void(AdOutcome)> onEnd) {
  if (showing_) return 0;
  showing_ = std::move(ad);
  onEnd_ = std::move(onEnd);
  world_.Trace("ad", "on screen: " + showing_->name());
  return ++presentation_;
}

void SandboxScreen::EnterBackground(uint64_t presentation) {
  if (!showing_ || presentation != presentation_) return;
  // The ad's own activity covers the game: the game hears that it goes to the
  // background and gets no frames until the ad ends.
  world_.SetApplicationPaused(true);
}

void SandboxScreen::Clear() {
  showing_.reset();
  onEnd_ = nullptr;  // it holds the ad, which holds its network
  banners_.clear();
}

bool SandboxScreen::BannerShown(BannerSize size) const {
  return std::any_of(banners_.begin(), banners_.end(), [size](auto& entry) { return entry.second.size == size; });
}

std::vector<ScreenBanner> SandboxScreen::banners() const {
  std::vector<ScreenBanner> shown;
  for (auto& [id, banner] : banners_) shown.push_back(banner);
  return shown;
}

bool SandboxScreen::End(AdOutcome outcome) {
  if (!showing_) return false;
  std::string what = showing_->name();
  showing_.reset();
  auto onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  world_.Trace("ad", "off screen: " + what + " (" + OutcomeName(outcome) + ")");
  // The screen is free before the game hears of its return, so that an ad the
  // game shows on coming back (the app-open ad) can take it.
  world_.SetApplicationPaused(false);
  if (onEnd) onEnd(outcome);
  return true;
}

}  // namespace engine::ads
