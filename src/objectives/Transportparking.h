#pragma once
// The parking judge of the trailer parking mode; reports to TransportMode.

#include "objectives/ParkingJudge.h"
#include "progress/SessionFlags.h"

namespace game {

class Transportparking : public ParkingJudge {
  TRUCK_COMPONENT(Transportparking)
 public:
  static const JudgeRules kRules;

  Transportparking() : ParkingJudge(kRules) {}

  static void Describe(engine::Schema<Transportparking>& s);
};

}  // namespace game
