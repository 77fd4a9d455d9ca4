/*
 * Declares a NetworkA implementation that keeps its state in one shared Core, so users of this
 * header see the ad calls and two accessors without depending on how Core is built.
 */
#pragma once
// Sandbox network A (see Sandbox.h). Built by CreateSandboxNetworks.

#include <memory>

#include "platform/ads/DeviceTimeline.h"
#include "platform/adnetworks/NetworkA.h"
#include "platform/ads/Sandbox.h"

namespace engine::ads {

class SandboxNetworkA : public NetworkA {
 public:
  struct Core;

  SandboxNetworkA(const SandboxConfig& config, World& world, std::shared_ptr<SandboxScreen> screen);
  ~SandboxNetworkA() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, BannerSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenLoaded onLoaded) override;

  std::shared_ptr<DeviceTimeline> timeline() const;
  // The reference does not extend the screen's lifetime.
  SandboxScreen& screen() const;

 private:
  // A shared_ptr may point to the incomplete Core, and any copy keeps it alive beyond this object.
  std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
