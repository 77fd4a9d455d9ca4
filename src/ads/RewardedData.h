#pragma once
// The one payout for a watched rewarded video: 1000 coins into "Cash". The ad
// mediator calls it from network A's reward event and from network B's
// finished rewarded placement; nothing else pays for a video, and nothing
// limits how often.

#include "platform/engine/Behaviour.h"
#include "platform/store/ProgressStore.h"

namespace game {

class RewardedData : public engine::Behaviour {
  TRUCK_COMPONENT(RewardedData)
 public:
  static constexpr int kReward = 1000;
  // Class-level: no RewardedData object is needed for the payout.
  static void RewardedVideoFinish(engine::ProgressStore& store);
};

}  // namespace game
