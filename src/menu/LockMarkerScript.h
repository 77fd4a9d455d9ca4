#pragma once
// The common body of the three marker scripts (Arcadelevelcolor,
// Transportlevelcolor, DriveLevel), which differ only in the completion marks
// they read. Each hides the markers of its own set, placed anywhere in a
// scene, before its first frame.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "progress/ProgressKeys.h"

namespace game {

class LockMarkerScript : public engine::Behaviour {
 public:
  // Markers 0 to 8; marker k is hidden once level k is complete.
  std::vector<engine::Ref<engine::GameObject>> GreencolorArcadeMode;

  void Start() override;

 protected:
  explicit LockMarkerScript(const keys::LevelMarks& marks) : marks_(marks) {}

 private:
  const keys::LevelMarks& marks_;
};

}  // namespace game
