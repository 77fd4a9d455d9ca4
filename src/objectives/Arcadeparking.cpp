/*
 * Sets up the shared ParkingJudge for this mode: kRules holds pointers to SessionFlags members,
 * not to objects of one world.
 */
#include "objectives/Arcadeparking.h"

#include "platform/core/Schema.h"

namespace game {

const JudgeRules Arcadeparking::kRules{
    .judge = &SessionFlags::arcadeParking,
    .manager = &SessionFlags::arcadeMode,
    .freezeOnArrival = false,
};

void Arcadeparking::Describe(engine::Schema<Arcadeparking>& s) { s.Field("hit", &ParkingJudge::hit); }

TRUCK_REGISTER(Arcadeparking)

}  // namespace game
