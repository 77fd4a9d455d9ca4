/*
 * Pays the fixed video reward by adding kReward coins to the given store.
 */
#include "ads/RewardedData.h"

#include "platform/core/Schema.h"
#include "progress/Coins.h"

namespace game {

void RewardedData::RewardedVideoFinish(engine::ProgressStore& store) { AddCoins(store, kReward); }

TRUCK_REGISTER(RewardedData)

}  // namespace game
