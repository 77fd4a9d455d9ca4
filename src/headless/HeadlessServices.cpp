/*
 * Creates the manual clock, the switchable network and the URL opener, and hands their ownership
 * to the services factory.
 */
#include "headless/HeadlessServices.h"

#include "app/GameServices.h"

namespace headless {

HeadlessServices::HeadlessServices(const app::Options& options) {
  auto c = std::make_unique<engine::ManualClock>();
  auto n = std::make_unique<engine::SwitchableNetwork>(!options.offline);
  auto u = std::make_unique<TranscriptUrlOpener>();
  // The raw pointers are taken before the moves below, which leave c, n and u null.
  clock = c.get();
  network = n.get();
  urls = u.get();
  services = app::MakeGameServices(options, {std::move(c), std::move(n), std::move(u)},
                                   app::RunSeed(options, app::kUnseededScriptSeed));
}

}  // namespace headless
