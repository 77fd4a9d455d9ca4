#pragma once
// The frame-rate benchmarks' cases, the same in the window (desktop_bench) and
// in the browser (web/WebBench.cpp): the last (largest) level of each mode
// with the biggest truck, and the menu; and how a case is played, as a player
// would see it: past its briefing, driven along its route by the autopilot.

#include <utility>
#include <vector>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/vehicle/Autopilot.h"

namespace bench {

struct LevelCase {
  const char* name;                               // build-list name of the scene
  std::vector<std::pair<const char*, int>> keys;  // progress that picks its heaviest level and truck
};

inline const std::vector<LevelCase> kHeaviestLevels = {
    {"truck_parking", {{"Mode", 3}, {"Bus", 3}, {"CurrentLvl_Park", 9}}},
    {"trailer_parking", {{"Mode", 4}, {"Bus", 3}, {"CurrentLvl_Trans", 9}}},
    {"truck_driving", {{"Mode", 5}, {"Bus", 3}, {"CurrentLvl_Drive", 9}}},
    {"village", {{"Mode", 1}, {"Bus", 3}, {"CurrentLvlBus", 4}}},
    {"menu", {}},
};

// With the case's scene loaded: an autopilot takes the wheel, one frame runs,
// and the briefing is answered.
inline void DriveAsAPlayerWould(engine::World& world) {
  world.survivors().CreateObject("BenchAutopilot").AddComponent<engine::Autopilot>();
  world.StepFrame(1.0 / 60.0);
  world.ForEachComponent<engine::Button>([](engine::Button& b) {
    for (const engine::MethodBinding& m : b.onClick.list)
      if (m.Calls("OnOKbtnClick")) b.Click();
  });
}

}  // namespace bench
