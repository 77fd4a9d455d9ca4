#pragma once
// What sets the two parking judges apart (ParkingJudge): which manager they
// report to, which class-wide hit budget and parked flag they share, and when
// the truck is frozen after touching a finishing body.

namespace game {

struct JudgeRules {
  int* count;       // obstacle hits left, shared by every judge of the class
  bool* Parked;     // the truck has entered a "Finish" trigger; never cleared
  bool* dropBool;   // the manager's goal flag
  bool* isFailed;   // the manager's failure flag
  // The trailer truck is frozen at once on arrival and reports 0.5 s later;
  // the parking truck reports after 0.5 s and is frozen 1 s after that.
  bool freezeOnArrival;
};

}  // namespace game
