#pragma once
// A test world with the sandbox ad networks, stepped as the runtimes step it:
// the device ticks before every frame, and no frame runs while a full-screen ad
// holds the game in the background.

#include <string>
#include <vector>

#include "platform/ads/Sandbox.h"
#include "platform/android/AndroidRuntime.h"
#include "support/TestWorld.h"

namespace sandbox_test {

struct SandboxWorld {
  std::vector<std::string> trace;  // outlives the world, which traces while it unloads
  testing_support::TestWorld t;
  std::shared_ptr<engine::ads::SandboxScreen> screen;
  int frames = 0;

  explicit SandboxWorld(const engine::ads::SandboxConfig& config = {}) {
    screen = engine::ads::InstallSandboxNetworks(config, *t.world);
    t.world->AddTraceListener([this](std::string_view, const std::string& text) { trace.push_back(text); });
  }
  engine::ads::NetworkA& a() { return *t.world->services().networkA; }
  engine::ads::NetworkB& b() { return *t.world->services().networkB; }

  void Frame() {
    t.world->TickDevice(testing_support::kFrame);
    if (!t.world->applicationPaused()) {
      t.world->StepFrame(testing_support::kFrame);
      ++frames;
    }
  }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) Frame();
  }
  bool Traced(const std::string& text) const {
    for (auto& line : trace)
      if (line == text) return true;
    return false;
  }
};

// What the screen shows, as the transcript names it; empty when nothing.
inline std::string OnScreen(const SandboxWorld& w) {
  const auto& ad = w.screen->showing();
  return ad ? ad->name() : "";
}

}  // namespace sandbox_test
