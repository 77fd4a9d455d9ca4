#pragma once
// Services on the stand-ins (a memory store, seeded random integers), with
// typed access to each: a world that no device drives, in tests or while the
// scenes are checked. It lives above the store, which it picks for the world;
// the engine only knows the store's interface.

#include <cstdint>

#include "platform/engine/SeededRandom.h"
#include "platform/engine/Services.h"
#include "platform/engine/StandInDevice.h"
#include "platform/store/MemoryStore.h"

namespace app {

struct StandInServices {
  engine::MemoryStore* store;
  engine::ManualClock* clock;
  engine::SeededRandom* random;
  engine::SwitchableNetwork* network;
  engine::RecordingUrlOpener* urls;
  engine::Services services;

  explicit StandInServices(uint64_t seed = 1);
};

}  // namespace app
