/*
 * Builds a playable level from a mode, a truck number and a 0-based level, steps it at 60 frames a
 * game second and reports how it stands. The constructor prepares the store and loads the scene;
 * Run then alternates between reading the panels through Outcome and stepping a frame. Autopilot
 * is the same loop with a driver added first.
 */
#include "LevelDrive.h"

#include <ostream>
#include <stdexcept>

#include "objectives/Arcadeparking.h"
#include "objectives/Transportparking.h"
#include "platform/vehicle/Autopilot.h"

namespace levels {

void PrintTo(const LevelId& id, std::ostream* os) { *os << id.mode->name << " level " << id.level + 1; }

std::vector<LevelId> EveryFixedLevel() {
  std::vector<LevelId> levels;
  for (const Mode* mode : {&kParking, &kTrailer, &kDriving})
    for (int level = 0; level < 10; ++level) levels.push_back({mode, level});
  return levels;
}

// Test names allow only letters, digits and underscores, so this joins with an underscore where
// PrintTo has spaces: parking, level 0 gives "parking_level1".
std::string LevelName(const ::testing::TestParamInfo<LevelId>& info) {
  return std::string(info.param.mode->name) + "_level" + std::to_string(info.param.level + 1);
}

std::ostream& operator<<(std::ostream& os, const DriveResult& r) {
  return os << (r.completed ? "completed" : r.failed ? "failed" : "not over") << " after " << r.seconds
            << " s, truck at (" << r.truckAt.x << ", " << r.truckAt.z << "), " << r.hitsLeft
            << " hits left, autopilot " << r.status;
}

LevelRun::LevelRun(const Mode& mode, int bus, int level)
    : t(ShippedBuildList()), mode_(mode), bus_(bus), level_(level) {
  t.store->SetInt("Bus", bus);
  t.store->SetInt(mode.levelKey, level);
  // Taken before the load, so lines written while the scene loads count as since the load.
  logAtLoad_ = t.logLines().size();
  if (!t.world->scenes().LoadNow(mode.buildIndex)) throw std::runtime_error("the scene did not load");
  t.Frames(1);
}

// Object names count levels from 1: bus 1 with level 0 means "Car1" and "lvl1".
engine::GameObject& LevelRun::Truck() { return t.Object("Car" + std::to_string(bus_)); }
engine::GameObject& LevelRun::Level() { return t.Object("lvl" + std::to_string(level_ + 1)); }

std::vector<std::string> LevelRun::LogSinceLoad() const {
  return {t.logLines().begin() + long(logAtLoad_), t.logLines().end()};
}

DriveResult LevelRun::Outcome(double seconds) {
  DriveResult r;
  r.completed = t.Object("CompletePanel").activeSelf();
  r.failed = t.Object("FailPanel").activeSelf();
  r.seconds = seconds;
  r.truckAt = Truck().transform().position();
  const game::SessionFlags& flags = t.flags();
  // Only the trailer scene reads the transport count; driving falls through to the arcade one.
  r.hitsLeft = mode_.buildIndex == kTrailer.buildIndex ? flags.transportParking.count : flags.arcadeParking.count;
  if (auto pilots = t.world->FindAll<engine::Autopilot>(); !pilots.empty()) r.status = pilots[0]->status();
  return r;
}

DriveResult LevelRun::Run(double limit, const Watch& watch) {
  int frames = int(limit * 60);
  for (int i = 0; i < frames; ++i) {
    // Checked before stepping, so a level already over returns at 0 s without a frame. Seconds
    // count from this call, not from the load: 90 frames stepped give 1.5.
    DriveResult r = Outcome(i / 60.0);
    if (r.completed || r.failed) return r;
    t.Frames(1);
    if (watch) watch();
  }
  // The last frame stepped has not been checked yet; this reads its outcome.
  return Outcome(limit);
}

void LevelRun::StartAutopilot() {
  t.world->activeScene().CreateObject("TestAutopilot").AddComponent<engine::Autopilot>();
}

DriveResult LevelRun::Autopilot(double limit, const Watch& watch) {
  StartAutopilot();
  return Run(limit, watch);
}

}  // namespace levels
