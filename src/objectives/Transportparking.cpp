#include "objectives/Transportparking.h"

#include "platform/core/Schema.h"

namespace game {

const JudgeRules Transportparking::kRules{
    .count = &TransportparkingFlags::count,
    .Parked = &TransportparkingFlags::Parked,
    .dropBool = &TransportModeFlags::dropBool,
    .isFailed = &TransportModeFlags::isFailed,
    .freezeOnArrival = true,
};

void Transportparking::Describe(engine::Schema<Transportparking>& s) { s.Field("hit", &ParkingJudge::hit); }

TRUCK_REGISTER(Transportparking)

}  // namespace game
