// The sandbox ad networks in headless runs, and the play-script commands and
// conditions for the full-screen ad on screen:
//   ad close | ad watch | ad skip     end it: close it, watch a rewarded ad to the end, leave it early
//   ad showing | ad none              a full-screen ad is / is not on screen

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/RunSetup.h"
#include "script/ScriptHooks.h"
#include "platform/ads/Sandbox.h"
#include "platform/engine/World.h"

namespace {

using engine::ads::AdOutcome;

const std::map<std::string, AdOutcome>& Outcomes() {
  static const std::map<std::string, AdOutcome> outcomes = {
      {"close", AdOutcome::Closed}, {"watch", AdOutcome::Watched}, {"skip", AdOutcome::Skipped}};
  return outcomes;
}

std::optional<std::string> CheckOne(const std::vector<std::string>& args, std::initializer_list<const char*> words,
                                    const std::string& usage) {
  if (args.size() == 1)
    for (const char* w : words)
      if (args[0] == w) return std::nullopt;
  return "expected " + usage;
}

// --fill-a, --fill-b, --ad-latency and --seed decide every load, so the same
// script and seed give the same transcript.
const bool setupRegistered = app::AddRunSetup({
    "sandbox ads",
    nullptr,
    [](const app::Options& options, engine::World& world) {
      engine::ads::SandboxConfig config;
      config.fillA = options.fillA;
      config.fillB = options.fillB;
      config.latency = options.adLatency;
      config.seed = options.seed;
      engine::ads::InstallSandboxNetworks(config, world);
    },
});

const bool commandRegistered = script::AddCommand({
    "ad",
    "ad close|watch|skip",
    [](const std::vector<std::string>& args) { return CheckOne(args, {"close", "watch", "skip"}, "ad close|watch|skip"); },
    [](script::ScriptRun& run, const std::vector<std::string>& args) {
      engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(run.world());
      if (!screen) return script::HookResult::Error("the game runs without the sandbox ad networks");
      if (!screen->showing()) return script::HookResult::Failure("no full-screen ad is on screen");
      screen->End(Outcomes().at(args[0]));
      return script::HookResult::Success();
    },
});

const bool conditionRegistered = script::AddCondition({
    "ad",
    "ad showing|none",
    [](const std::vector<std::string>& args) { return CheckOne(args, {"showing", "none"}, "ad showing|none"); },
    [](engine::World& world, const std::vector<std::string>& args) {
      engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(world);
      bool showing = screen && screen->showing();
      return args[0] == "showing" ? showing : !showing;
    },
});

}  // namespace
