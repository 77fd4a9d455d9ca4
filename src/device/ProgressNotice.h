#pragma once
// Tells the player on screen, in the game's own words, what became of their
// progress: each notice the progress store raises (platform/store/
// StoreNotices.h: a broken store started afresh, a part of it kept aside, a
// store that cannot be saved, one that another copy of the game keeps, a full disk and the end of
// it, a browser that keeps it only for the session) becomes a long toast,
// once. The texts are scene settings; the object survives scene loads, so a
// notice raised in play is shown in play.
//
//   { "type": "ProgressNotice", "cannotSaveNow": "Progress cannot be saved right now...", ... }

#include <string>

#include "platform/engine/Behaviour.h"

namespace game {

class ProgressNotice : public engine::Behaviour {
  TRUCK_COMPONENT(ProgressNotice)
 public:
  std::string startedAfresh;
  std::string keptAside;
  std::string cannotSave;
  std::string openElsewhere;
  std::string cannotSaveNow;
  std::string savedAgain;
  std::string sessionOnly;

  void Start() override;
  void Update() override;

  static void Describe(engine::Schema<ProgressNotice>& s);
};

}  // namespace game
