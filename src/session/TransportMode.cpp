/*
 * Supplies the rules with which the shared ModeSession runs this mode, and registers the
 * component.
 */
#include "session/TransportMode.h"

#include "platform/core/Schema.h"

namespace game {

// ModeSession keeps a reference to this table, not a copy. DescribeSession reads it too, leaving
// out the camera and fade fields here.
const ModeRules TransportMode::kRules{
    .levelKey = keys::CurrentLvl_Trans,
    .marks = &keys::TransMarks,
    .flags = &SessionFlags::transportMode,
    .completionCameras = false,
    .completionWait = 2.3,
    .completionCoins = 1000,
    .rewardedPlacement = {},
    .markLogLine = {},
    .fadeSeconds = 0,
    .resetsCheckpointCount = false,
};

void TransportMode::Describe(engine::Schema<TransportMode>& s) { DescribeSession(s, kRules); }

TRUCK_REGISTER(TransportMode)

}  // namespace game
