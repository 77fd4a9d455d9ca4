#include "desktop/DesktopServices.h"

#include <SDL.h>

#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/GameServices.h"
#include "platform/engine/StandInDevice.h"

namespace desktop {

namespace {

#ifdef __EMSCRIPTEN__
// The browser's word on the network; a page cannot ask more than that.
EM_JS(int, BrowserOnline, (), { return navigator.onLine === false ? 0 : 1; });
// In a new tab that cannot reach back into the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

class WallClock : public engine::Clock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class DeviceNetwork : public engine::NetworkReachability {
 public:
  explicit DeviceNetwork(bool allowed) : allowed_(allowed) {}
#ifdef __EMSCRIPTEN__
  bool Reachable() const override { return allowed_ && BrowserOnline(); }
#else
  bool Reachable() const override { return allowed_; }
#endif

 private:
  bool allowed_;  // not --offline
};

// Keeps the pages it opened, as every opener of the game does for the play
// scripts' conditions.
class BrowserOpener : public engine::RecordingUrlOpener {
 protected:
  // UrlOpener::Open has already refused anything but http and https.
  bool Launch(const std::string& url) override {
    RecordingUrlOpener::Launch(url);
#ifdef __EMSCRIPTEN__
    OpenInNewTab(url.c_str());
    return true;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
  }
};

}  // namespace

uint64_t ClockSeed() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

engine::Services MakeDesktopServices(const app::Options& options) {
  // A frame never waits for the disk: the store saves on a thread of its own
  // (in the browser, with no threads, in the write: its files are in memory).
  return app::MakeGameServices(options,
                               {std::make_unique<WallClock>(), std::make_unique<DeviceNetwork>(!options.offline),
                                std::make_unique<BrowserOpener>(), engine::StoreSaving::OnItsOwnThread},
                               app::RunSeed(options, ClockSeed()));
}

}  // namespace desktop
