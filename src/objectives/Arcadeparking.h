#pragma once
// The parking judge of the truck parking mode; reports to ArcadeMode.
// Its Parked flag also tells the front sensor cameras to switch off for good.

#include "objectives/ParkingJudge.h"
#include "progress/SessionFlags.h"

namespace game {

class Arcadeparking : public ParkingJudge {
  TRUCK_COMPONENT(Arcadeparking)
 public:
  static const JudgeRules kRules;

  Arcadeparking() : ParkingJudge(kRules) {}

  static void Describe(engine::Schema<Arcadeparking>& s);
};

}  // namespace game
