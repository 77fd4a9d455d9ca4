#include "session/ArcadeMode.h"

#include "platform/scene/Schema.h"

namespace game {

const ModeRules ArcadeMode::kRules{
    .levelKey = keys::CurrentLvl_Park,
    .marks = &keys::ArcadeMarks,
    .flags = {&ArcadeModeFlags::dropBool, &ArcadeModeFlags::isFailed, &ArcadeModeFlags::iswarning,
              &ArcadeModeFlags::isnext},
    .completionCameras = true,
    .completionWait = 2.3,
    .completionCoins = 1000,
    .rewardedPlacement = "rewardedVideo",
    .markLogLine = {},
    .fadeSeconds = 0,
};

TRUCK_REGISTER(ArcadeMode)

}  // namespace game
