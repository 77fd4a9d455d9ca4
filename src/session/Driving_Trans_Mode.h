#pragma once
// The truck driving session (mode 5). Only the finish point
// (FinishPointTransport) raises its goal flag; nothing fails a driving level.
// The scene starts behind a black overlay that lifts after 2.5 seconds.

#include "progress/SessionFlags.h"
#include "session/ModeSession.h"

namespace game {

class Driving_Trans_Mode : public ModeSession {
  TRUCK_COMPONENT(Driving_Trans_Mode)
 public:
  static const ModeRules kRules;

  Driving_Trans_Mode() : ModeSession(kRules) {}

  static void Describe(engine::Schema<Driving_Trans_Mode>& s);
};

}  // namespace game
