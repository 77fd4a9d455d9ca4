/*
 * Builds the world on headless services and drives it in fixed steps. The first StepFrame boots
 * scene 0 through Start unless that was done before. A step then runs the before hook, sets the
 * clock, ticks the device, gives the world a frame if it is not paused, and runs the after hook.
 */
#include "headless/HeadlessGame.h"

#include <chrono>

#include "app/SandboxAds.h"

namespace headless {

HeadlessGame::HeadlessGame(const app::Options& options, engine::BuildList buildList, std::ostream& transcript)
    : services_(options),
      clockStart_(services_.clock->Now()),
      transcript_(transcript, [this] {
        // world_ is null until the constructor body has created it, so a line printed before that
        // is stamped frame 0.
        return Transcript::Stamp{world_ ? world_->time().frameCount() : 0, double(ticks_) * kFrameSeconds};
      }) {
  services_.urls->onOpen = [this](const std::string& url) { Print("open " + url); };
  world_ = std::make_unique<engine::World>(std::move(services_.services), std::move(buildList));
  transcript_.Follow(*world_);
  app::InstallSandboxAds(options, *world_);
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::Start() {
  // Both outcomes are remembered, so a failed boot is not tried again.
  if (booted_ || bootFailed_) return booted_;
  size_t before = world_->log().written();
  if (world_->Boot()) {
    booted_ = true;
    return true;
  }
  bootFailed_ = true;
  bootErrors_ = world_->log().LinesSince(before);
  return false;
}

void HeadlessGame::StepFrame() {
  if (!Start()) return;
  if (hooks_.before) hooks_.before();
  ++ticks_;
  // From the tick count, not by adding up 1/60 s, so the clock never drifts.
  services_.clock->Set(clockStart_ + std::chrono::round<engine::Clock::TimePoint::duration>(
                                         std::chrono::duration<double>(double(ticks_) * kFrameSeconds)));
  world_->TickDevice(kFrameSeconds);
  // The device tick may pause or resume the application, so the state is looked at before the
  // frame as well as after it.
  NotePauseChange();
  if (!world_->applicationPaused()) world_->StepFrame(kFrameSeconds);
  NotePauseChange();
  if (hooks_.after) hooks_.after();
}

void HeadlessGame::SetNetworkReachable(bool reachable) { services_.network->Set(reachable); }

const std::vector<std::string>& HeadlessGame::pagesOpened() const { return services_.urls->opened(); }

void HeadlessGame::NotePauseChange() {
  bool paused = world_->applicationPaused();
  if (paused == pausedShown_) return;
  pausedShown_ = paused;
  Print(paused ? "application in the background" : "application in the foreground");
}

}  // namespace headless
