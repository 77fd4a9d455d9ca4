/*
 * Defines the driving session purely as rules handed to ModeSession, with no behaviour added here.
 */
#include "session/Driving_Trans_Mode.h"

#include "platform/core/Schema.h"

namespace game {

// completionWait and fadeSeconds are separate settings that share the value 2.5; changing one
// leaves the other as it is.
const ModeRules Driving_Trans_Mode::kRules{
    .levelKey = keys::CurrentLvl_Drive,
    .marks = &keys::DriveMarks,
    .flags = &SessionFlags::drivingMode,
    .completionCameras = false,
    .completionWait = 2.5,
    .completionCoins = 1000,
    .rewardedPlacement = {},
    .markLogLine = "Driving mode: level completed, completion key saved",
    .fadeSeconds = 2.5,
    .resetsCheckpointCount = true,
};

void Driving_Trans_Mode::Describe(engine::Schema<Driving_Trans_Mode>& s) { DescribeSession(s, kRules); }

TRUCK_REGISTER(Driving_Trans_Mode)

}  // namespace game
