#include "objectives/Arcadeparking.h"

#include "platform/core/Schema.h"

namespace game {

const JudgeRules Arcadeparking::kRules{
    .count = &ArcadeparkingFlags::count,
    .Parked = &ArcadeparkingFlags::Parked,
    .dropBool = &ArcadeModeFlags::dropBool,
    .isFailed = &ArcadeModeFlags::isFailed,
    .freezeOnArrival = false,
};

void Arcadeparking::Describe(engine::Schema<Arcadeparking>& s) { s.Field("hit", &ParkingJudge::hit); }

TRUCK_REGISTER(Arcadeparking)

}  // namespace game
