#include "session/Driving_Trans_Mode.h"

#include "platform/core/Schema.h"

namespace game {

const ModeRules Driving_Trans_Mode::kRules{
    .levelKey = keys::CurrentLvl_Drive,
    .marks = &keys::DriveMarks,
    .flags = {&Driving_Trans_ModeFlags::dropBool, &Driving_Trans_ModeFlags::isFailed,
              &Driving_Trans_ModeFlags::iswarning, &Driving_Trans_ModeFlags::isnext},
    .completionCameras = false,
    .completionWait = 2.5,
    .completionCoins = 1000,
    .rewardedPlacement = {},
    .markLogLine = "Driving mode: level completed, completion key saved",
    .fadeSeconds = 2.5,
    .checkpointCount = &CheckpointControllerFlags::Counter,
};

void Driving_Trans_Mode::Describe(engine::Schema<Driving_Trans_Mode>& s) { DescribeSession(s, kRules); }

TRUCK_REGISTER(Driving_Trans_Mode)

}  // namespace game
