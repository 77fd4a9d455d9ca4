#include "script/ScriptCommand.h"

#include <array>
#include <cmath>
#include <limits>

#include "script/ButtonTap.h"
#include "script/Condition.h"
#include "headless/HeadlessGame.h"
#include "script/ScriptValues.h"
#include "platform/scene/ComponentInfo.h"

namespace script {

namespace {

using Action = ScriptAction;

// Long enough for any play; short enough that a slip ("wait 1e9") is caught.
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr double kDefaultTimeout = 60;

Parsed<long long> ReadFrames(const Token& token) {
  auto seconds = ParseNumber(token.text);
  if (!seconds || *seconds < 0) return Parsed<long long>::Error("expected seconds (0 or more), got " + Quote(token.text));
  if (*seconds > kMaxSeconds) return Parsed<long long>::Error(token.text + " s is longer than a day");
  return std::llround(*seconds * 60.0);
}

// Steps `frames` frames. The first wait, frames or until ends the script's
// start-up part, so it starts the game even when it runs no frame (frames 0).
HookResult RunFrames(headless::HeadlessGame& game, long long frames) {
  if (!game.Boot()) return HookResult::Success();  // the runner reports why
  for (long long i = 0; i < frames; ++i) game.StepFrame();
  return HookResult::Success();
}

// Whether some script class has the method ("Method" or "Class.Method").
bool MethodExists(const std::string& method) {
  auto& registry = engine::ComponentRegistry::Instance();
  size_t dot = method.find('.');
  if (dot != std::string::npos) {
    const engine::ComponentInfo* info = registry.Find(method.substr(0, dot));
    return info && info->FindMethod(method.substr(dot + 1));
  }
  for (const std::string& name : registry.Names())
    if (registry.Find(name)->FindMethod(method)) return true;
  return false;
}

// --- the commands --------------------------------------------------------------

Parsed<Action> Tap(const Tokens& args) {
  std::string method = args[0].text;
  if (!MethodExists(method)) return Parsed<Action>::Error("no component class has a method " + Quote(method));
  std::optional<std::string> arg;
  if (args.size() > 1) arg = args[1].text;
  return Action([method, arg](headless::HeadlessGame& game) { return TapButton(game, method, arg); });
}

Parsed<Action> Wait(const Tokens& args) {
  auto frames = ReadFrames(args[0]);
  if (!frames) return Parsed<Action>::Error(frames.error());
  return Action([n = *frames](headless::HeadlessGame& game) { return RunFrames(game, n); });
}

Parsed<Action> Frames(const Tokens& args) {
  auto n = ParseInteger(args[0].text);
  if (!n || *n < 0) return Parsed<Action>::Error("expected a number of frames (0 or more), got " + Quote(args[0].text));
  if (*n > std::llround(kMaxSeconds * 60)) return Parsed<Action>::Error(args[0].text + " frames are more than a day");
  return Action([n = *n](headless::HeadlessGame& game) { return RunFrames(game, n); });
}

Parsed<Action> Until(const Tokens& args) {
  size_t end = args.size();
  Parsed<long long> limit = std::llround(kDefaultTimeout * 60);
  std::string timeout = "60";
  if (end >= 2 && args[end - 2].Is("timeout")) {
    limit = ReadFrames(args[end - 1]);
    if (!limit) return Parsed<Action>::Error("timeout " + limit.error());
    timeout = args[end - 1].text;
    end -= 2;
  }
  auto condition = ParseCondition(args, 0, end);
  if (!condition) return Parsed<Action>::Error(condition.error());
  return Action([c = *condition, frames = *limit, timeout](headless::HeadlessGame& game) {
    if (!game.Boot()) return HookResult::Success();  // the runner reports why
    for (long long i = 0;; ++i) {
      Verdict v = c.Evaluate(game.world());
      if (v.kind == Verdict::Holds) return HookResult::Success();
      if (v.kind == Verdict::Error) return HookResult::Error(c.text() + ": " + v.state);
      if (i == frames)
        return HookResult::Failure("until timed out after " + timeout + " s: " + c.text() + " (" + v.state + ")");
      game.StepFrame();
    }
  });
}

Parsed<Action> Expect(const Tokens& args) {
  auto condition = ParseCondition(args, 0, args.size());
  if (!condition) return Parsed<Action>::Error(condition.error());
  return Action([c = *condition](headless::HeadlessGame& game) {
    Verdict v = c.Evaluate(game.world());
    if (v.kind == Verdict::Holds) return HookResult::Success();
    if (v.kind == Verdict::Error) return HookResult::Error(c.text() + ": " + v.state);
    return HookResult::Failure("expectation failed: " + c.text() + " (" + v.state + ")");
  });
}

// background / foreground: the application leaves for the background or comes back.
Parsed<Action> Paused(bool paused) {
  return Action([paused](headless::HeadlessGame& game) {
    game.world().SetApplicationPaused(paused);
    game.NotePauseChange();
    return HookResult::Success();
  });
}

Parsed<Action> Network(const Tokens& args) {
  if (!args[0].Is("on") && !args[0].Is("off"))
    return Parsed<Action>::Error("expected on or off, got " + Quote(args[0].text));
  return Action([on = args[0].Is("on")](headless::HeadlessGame& game) {
    game.SetNetworkReachable(on);
    return HookResult::Success();
  });
}

Parsed<Action> Set(const Tokens& args) {
  auto value = ParseInteger(args[1].text);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
    return Parsed<Action>::Error("expected a 32-bit whole number, got " + Quote(args[1].text));
  if (args[0].text.empty()) return Parsed<Action>::Error("expected a key, got an empty string");
  return Action([key = args[0].text, value = int32_t(*value)](headless::HeadlessGame& game) {
    game.world().store().SetInt(key, value);
    return HookResult::Success();
  });
}

constexpr size_t kAny = std::numeric_limits<size_t>::max();

struct CommandKind {
  std::string_view word;
  std::string_view usage;
  size_t minArgs;
  size_t maxArgs;
  Parsed<Action> (*build)(const Tokens& args);
};

constexpr std::array<CommandKind, 9> kCommands{{
    {"tap", "tap METHOD [ARG]", 1, 2, Tap},
    {"wait", "wait S", 1, 1, Wait},
    {"frames", "frames N", 1, 1, Frames},
    {"until", "until COND [timeout S]", 1, kAny, Until},
    {"background", "background", 0, 0, [](const Tokens&) { return Paused(true); }},
    {"foreground", "foreground", 0, 0, [](const Tokens&) { return Paused(false); }},
    {"network", "network on|off", 1, 1, Network},
    {"set", "set KEY VALUE", 2, 2, Set},
    {"expect", "expect COND", 1, kAny, Expect},
}};

// Commands that parts of the game add; named here so that a build without
// them says so instead of calling the word unknown.
constexpr std::array<std::string_view, 6> kHookedCommands{"press", "release", "hold", "gear", "autopilot", "ad"};

Parsed<Action> FromHook(const CommandHook& hook, const Tokens& tokens) {
  std::vector<std::string> args;
  for (size_t i = 1; i < tokens.size(); ++i) args.push_back(tokens[i].text);
  if (hook.check)
    if (auto problem = hook.check(args)) return Parsed<Action>::Error(*problem + " (usage: " + hook.usage + ")");
  return Action([run = hook.run, args](headless::HeadlessGame& game) { return run(game, args); });
}

}  // namespace

Parsed<ScriptAction> ParseCommand(const Tokens& tokens) {
  const Token& word = tokens.front();
  size_t args = tokens.size() - 1;
  for (const CommandKind& kind : kCommands) {
    if (!word.Is(kind.word)) continue;
    if (args < kind.minArgs || args > kind.maxArgs)
      return Parsed<Action>::Error(word.text + ": wrong number of arguments (usage: " + std::string(kind.usage) + ")");
    auto action = kind.build(Tokens(tokens.begin() + 1, tokens.end()));
    if (!action) return Parsed<Action>::Error(word.text + ": " + action.error());
    return action;
  }
  if (const CommandHook* hook = word.quoted ? nullptr : FindCommand(word.text); hook && hook->run)
    return FromHook(*hook, tokens);
  for (std::string_view hooked : kHookedCommands)
    if (word.Is(hooked)) return Parsed<Action>::Error("the command " + word.text + " is not available in this build");
  return Parsed<Action>::Error("unknown command " + Quote(word.text));
}

}  // namespace script
