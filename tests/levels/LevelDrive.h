#pragma once
// Plays the shipped gameplay scenes in a test world: a mode's scene loaded
// through the build list with the chosen truck and level in the store, as the
// menu leaves them, and the level driven by the autopilot (the play scripts'
// `autopilot`) until it is over.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

namespace levels {

// The gameplay scenes of the build list and what sets them apart.
struct Mode {
  const char* name;       // for test names
  int buildIndex;         // 2, 3 or 4
  const char* levelKey;   // the menu's current-level key of the mode
  const char* markPrefix; // completion marks: prefix + level index
};
inline constexpr Mode kParking{"parking", 2, "CurrentLvl_Park", "Arcade_lvl"};
inline constexpr Mode kTrailer{"trailer", 3, "CurrentLvl_Trans", "Trans_lvl"};
inline constexpr Mode kDriving{"driving", 4, "CurrentLvl_Drive", "Drive_lvl"};

using testing_support::ShippedBuildList;

// One level of one of the three gameplay scenes, for tables of cases.
struct LevelId {
  const Mode* mode;
  int level;  // 0-based, as the menu stores it
};
void PrintTo(const LevelId& id, std::ostream* os);
// Every level of the three scenes, ten each, and a test name for each.
std::vector<LevelId> EveryFixedLevel();
std::string LevelName(const ::testing::TestParamInfo<LevelId>& info);

// How a drive ended.
struct DriveResult {
  bool completed = false;  // the completion panel showed
  bool failed = false;     // the fail panel showed
  double seconds = 0;      // of game time until then
  std::string status;      // the autopilot's last status
  engine::Vec3 truckAt;    // where the chosen truck stood
  int hitsLeft = 0;        // the parking judge's hit budget at the end
};
std::ostream& operator<<(std::ostream& os, const DriveResult& r);

class LevelRun {
 public:
  // Loads `mode`'s scene with "Bus" = `bus` and the level key = `level` (0 to 9),
  // then runs its first frame.
  LevelRun(const Mode& mode, int bus, int level);

  using Watch = std::function<void()>;
  // Puts an autopilot in the level (the play scripts' `autopilot`) that drives
  // as frames are stepped.
  void StartAutopilot();
  // Drives with an autopilot until the completion or the fail panel shows, or
  // `limit` seconds have passed; `watch` looks on after every frame.
  DriveResult Autopilot(double limit = 180, const Watch& watch = {});
  // Steps frames until the completion or fail panel shows, or `limit` seconds.
  DriveResult Run(double limit, const Watch& watch = {});

  engine::GameObject& Object(const std::string& name) { return t.Object(name); }
  // The chosen truck and the chosen level's object.
  engine::GameObject& Truck();
  engine::GameObject& Level();
  // Components of type T of the chosen level, in the order of the level's file.
  template <class T>
  std::vector<T*> InLevel();
  // Debug lines written since the scene loaded.
  std::vector<std::string> LogSinceLoad() const;

  testing_support::TestWorld t;

 private:
  DriveResult Outcome(double seconds);
  const Mode& mode_;
  int bus_;
  int level_;
  size_t logAtLoad_ = 0;
};

template <class T>
std::vector<T*> LevelRun::InLevel() {
  std::vector<T*> found;
  for (T* c : t.world->FindAll<T>())
    for (engine::GameObject* o = &c->gameObject(); o; o = o->parent())
      if (o == &Level()) {
        found.push_back(c);
        break;
      }
  return found;
}

}  // namespace levels
