#pragma once
// One headless run of the game: the world with headless services, driven a
// frame of exactly 1/60 s at a time, with its transcript.
//
// Scene 0 is loaded (Boot) when a play script's start-up part ends: at its
// first wait, frames or until, or at the first frame that any command runs,
// or at the end of a script that has neither. So whatever the script does
// before (set a key, switch the network off) is in place when the game starts.
// Every frame moves the device
// clock on by 1/60 s and ticks the device; while the application is in the
// background (the script said so, or a full-screen ad holds it there) the
// device time goes on but the game gets no frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "headless/HeadlessServices.h"
#include "headless/Transcript.h"
#include "platform/engine/World.h"
#include "script/ScriptRun.h"

namespace headless {

class HeadlessGame final : public script::ScriptRun {
 public:
  static constexpr double kFrameSeconds = script::kFrameSeconds;

  HeadlessGame(const app::Options& options, engine::BuildList buildList, std::ostream& transcript);
  ~HeadlessGame() override;

  engine::World& world() override { return *world_; }
  // Loads scene 0 unless it has been; false when it cannot be loaded.
  bool Start() override;
  bool startFailed() const override { return bootFailed_; }
  // Why scene 0 could not be loaded.
  const std::vector<std::string>& startErrors() const override { return bootErrors_; }
  // Starts if needed, then one frame (or 1/60 s of device time in the background).
  void StepFrame() override;
  void Print(const std::string& line) override { transcript_.Print(line); }
  void SetNetworkReachable(bool reachable) override;
  const std::vector<std::string>& pagesOpened() const override;
  // Prints the application's move to the background or back since the last
  // look; ads move it on their own, so the runtime looks after every step.
  void Settle() override { NotePauseChange(); }
  void NotePauseChange();

  // Called around every frame once the game has started: the desktop runtime
  // takes the window's input before it and draws the picture after it. Empty
  // in headless runs.
  struct FrameHooks {
    std::function<void()> before;
    std::function<void()> after;
  };
  void SetFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }

 private:
  HeadlessServices services_;
  engine::ManualClock::TimePoint clockStart_;
  std::unique_ptr<engine::World> world_;
  Transcript transcript_;
  int64_t ticks_ = 0;
  bool booted_ = false;
  bool bootFailed_ = false;
  std::vector<std::string> bootErrors_;
  bool pausedShown_ = false;
  FrameHooks hooks_;
};

}  // namespace headless
