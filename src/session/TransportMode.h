#pragma once
// The trailer parking session (mode 4). The parking judge Transportparking
// raises its goal and failure flags. No completion cameras: the truck is left
// to the judge, which has already made it kinematic.

#include "progress/SessionFlags.h"
#include "session/ModeSession.h"

namespace game {

class TransportMode : public ModeSession {
  TRUCK_COMPONENT(TransportMode)
 public:
  static const ModeRules kRules;

  TransportMode() : ModeSession(kRules) {}

  static void Describe(engine::Schema<TransportMode>& s);
};

}  // namespace game
