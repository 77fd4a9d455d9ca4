#include "headless/HeadlessServices.h"

#include "app/GameStore.h"

namespace headless {

HeadlessServices::HeadlessServices(const app::Options& options) {
  auto c = std::make_unique<engine::ManualClock>();
  auto n = std::make_unique<engine::SwitchableNetwork>(!options.offline);
  auto u = std::make_unique<TranscriptUrlOpener>();
  clock = c.get();
  network = n.get();
  urls = u.get();
  services.store = app::OpenGameStore(options.dataDir, services.log.get());
  services.clock = std::move(c);
  services.random = std::make_unique<engine::SeededRandom>(options.seed);
  services.network = std::move(n);
  services.urls = std::move(u);
  services.platform = engine::RuntimePlatform::Android;
}

}  // namespace headless
