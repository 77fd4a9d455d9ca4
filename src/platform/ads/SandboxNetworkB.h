#pragma once
// Sandbox network B (see Sandbox.h). Built by CreateSandboxNetworks.

#include <memory>

#include "platform/ads/DeviceTimeline.h"
#include "platform/adnetworks/NetworkB.h"
#include "platform/ads/Sandbox.h"

namespace engine::ads {

class SandboxNetworkB : public NetworkB {
 public:
  struct Core;

  SandboxNetworkB(const SandboxConfig& config, World& world, std::shared_ptr<SandboxScreen> screen);
  ~SandboxNetworkB() override;

  bool IsSupported() const override;
  bool IsInitialized() const override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() const override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void Load(const std::string& placementId) override;
  // A listener is called once per event however often it was added.
  void AddListener(NetworkBListener& listener, const Object& owner) override;
  void SetMetaData(const ConsentMetaData& metaData) override;

  const std::vector<ConsentMetaData>& metaData() const;
  std::shared_ptr<DeviceTimeline> timeline() const;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
