/*
 * Supplies only the rules and the schema field; the judging itself is inherited from ParkingJudge.
 */
#include "objectives/Transportparking.h"

#include "platform/core/Schema.h"

namespace game {

// Flags are given by address, so no flag value is copied here.
const JudgeRules Transportparking::kRules{
    .judge = &SessionFlags::transportParking,
    .manager = &SessionFlags::transportMode,
    .freezeOnArrival = true,
};

void Transportparking::Describe(engine::Schema<Transportparking>& s) { s.Field("hit", &ParkingJudge::hit); }

TRUCK_REGISTER(Transportparking)

}  // namespace game
