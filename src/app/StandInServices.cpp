#include "app/StandInServices.h"

#include <memory>

namespace app {

StandInServices::StandInServices(uint64_t seed) {
  auto s = std::make_unique<engine::MemoryStore>();
  auto c = std::make_unique<engine::ManualClock>();
  auto r = std::make_unique<engine::SeededRandom>(seed);
  auto n = std::make_unique<engine::SwitchableNetwork>();
  auto u = std::make_unique<engine::RecordingUrlOpener>();
  // The plain pointers must be taken before the moves below, which leave the local owners null.
  // They stay valid only while the services' owner keeps these objects.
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

}  // namespace app
