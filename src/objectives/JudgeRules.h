#pragma once
// What sets the two parking judges apart (ParkingJudge): which manager they
// report to, which class-wide hit budget and parked flag they share, and when
// the truck is frozen after touching a finishing body.

#include "progress/SessionFlags.h"

namespace game {

// Each names its flags among the run's (SessionFlags.h).
struct JudgeRules {
  ParkingFlags SessionFlags::*judge;  // hit budget and parked flag, shared by every judge of the class
  ModeFlags SessionFlags::*manager;   // the manager's goal (dropBool) and failure (isFailed) flags
  // The trailer truck is frozen at once on arrival and reports 0.5 s later;
  // the parking truck reports after 0.5 s and is frozen 1 s after that.
  bool freezeOnArrival;
};

}  // namespace game
