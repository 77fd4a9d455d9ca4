#include "desktop/DesktopServices.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/engine/TestServices.h"
#include "platform/store/DataDir.h"
#include "platform/store/OpenProgressStore.h"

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

engine::Services MakeDesktopServices(const app::Options& options) {
  engine::Services s;
  std::filesystem::path dataDir = engine::ChooseDataDir(options.dataDir ? options.dataDir->string() : std::string(), std::getenv("XDG_DATA_HOME"),
                                                        std::getenv("HOME"));
  s.store = engine::OpenProgressStore(dataDir, s.log.get()).store;
  s.clock = std::make_unique<WallClock>();
  uint64_t seed = options.seed != app::Options{}.seed ? options.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  s.random = std::make_unique<engine::SeededRandom>(seed);
  s.network = std::make_unique<FixedNetwork>(!options.offline);
  s.urls = std::make_unique<BrowserOpener>();
// The game is a phone game and the window stands in for the phone (as the
  // headless runtime does): toasts, for one, reach the screen only on Android.
  s.platform = engine::RuntimePlatform::Android;
  return s;
}

}  // namespace desktop
