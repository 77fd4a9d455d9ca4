#include "platform/ads/Sandbox.h"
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

uint64_t SandboxScreen::Present(std::string what, std::function<void(AdOutcome)> onEnd) {
  if (showing_) return 0;
  showing_ = std::move(what);
  onEnd_ = std::move(onEnd);
  world_.Trace("ad", "on screen: " + *showing_);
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
}

bool SandboxScreen::End(AdOutcome outcome) {
  if (!showing_) return false;
  std::string what = std::move(*showing_);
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
