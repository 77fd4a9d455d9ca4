/*
 * Supplies the parking session as a table of rules; the class adds no behaviour of its own to
 * ModeSession.
 */
#include "session/ArcadeMode.h"

#include "platform/core/Schema.h"

namespace game {

// These initializers must follow the order ModeRules declares its fields.
const ModeRules ArcadeMode::kRules{
    .levelKey = keys::CurrentLvl_Park,
    .marks = &keys::ArcadeMarks,
    .flags = &SessionFlags::arcadeMode,
    .completionCameras = true,
    .completionWait = 2.3,
    .completionCoins = 1000,
    .rewardedPlacement = "rewardedVideo",
    .markLogLine = {},
    .fadeSeconds = 0,
    .resetsCheckpointCount = false,
};

void ArcadeMode::Describe(engine::Schema<ArcadeMode>& s) { DescribeSession(s, kRules); }

TRUCK_REGISTER(ArcadeMode)

}  // namespace game
