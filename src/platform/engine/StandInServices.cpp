#include "platform/engine/StandInServices.h"

namespace engine {

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  // Pushed values come back in order, whatever the range: after Push(7), Range(0, 3) gives 7, then
  // 0.
  if (next_ < values_.size()) return values_[next_++];
  (void)maxExclusive;
  return minInclusive;
}

StandInServices::StandInServices(uint64_t seed) {
  auto s = std::make_unique<MemoryStore>();
  auto c = std::make_unique<ManualClock>();
  auto r = std::make_unique<SeededRandom>(seed);
  auto n = std::make_unique<SwitchableNetwork>();
  auto u = std::make_unique<RecordingUrlOpener>();
  store = s.get();
  clock = c.get();
  random = r.get();
  network = n.get();
  urls = u.get();
  services.store = std::move(s);
  services.clock = std::move(c);
  services.random = std::move(r);
  services.network = std::move(n);
  services.urls = std::move(u);
}

}  // namespace engine
