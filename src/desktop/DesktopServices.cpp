#include "desktop/DesktopServices.h"

#include <SDL.h>

#include <chrono>

#include "app/GameServices.h"

namespace desktop {

namespace {

class WallClock : public engine::Clock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class FixedNetwork : public engine::NetworkReachability {
 public:
  explicit FixedNetwork(bool reachable) : reachable_(reachable) {}
  bool Reachable() const override { return reachable_; }

 private:
  bool reachable_;
};

class BrowserOpener : public engine::UrlOpener {
 protected:
  // UrlOpener::Open has already refused anything but http and https.
  bool Launch(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};

}  // namespace

uint64_t ClockSeed() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

engine::Services MakeDesktopServices(const app::Options& options) {
  return app::MakeGameServices(options,
                               {std::make_unique<WallClock>(), std::make_unique<FixedNetwork>(!options.offline),
                                std::make_unique<BrowserOpener>()},
                               app::RunSeed(options, ClockSeed()));
}

}  // namespace desktop
