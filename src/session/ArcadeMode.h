#pragma once
// The truck parking session (mode 3). The parking judge Arcadeparking raises
// its goal and failure flags.

#include "progress/SessionFlags.h"
#include "session/ModeSession.h"

namespace game {

class ArcadeMode : public ModeSession {
  TRUCK_COMPONENT(ArcadeMode)
 public:
  static const ModeRules kRules;

  ArcadeMode() : ModeSession(kRules) {}

  static void Describe(engine::Schema<ArcadeMode>& s);
};

}  // namespace game
