#pragma once
// Play-script commands and conditions that drive parts of the game, added to
// the headless runtime's language without the interpreter knowing them: the
// vehicle package's `press`, `release`, `hold`, `gear` and `autopilot`, the ad
// networks' `ad close|watch|skip` and the conditions `ad showing` and `ad none`.
// Each lives in a file of its own under src/script/commands/ and registers
// itself from a static initialiser:
//
//   static const bool registered = script::AddCommand({"autopilot", "autopilot [timeout S]",
//       [](script::ScriptRun& run, const std::vector<std::string>& args) { ... }});

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace script {

// What a command or condition may do with the running script.
class ScriptRun {
 public:
  virtual ~ScriptRun() = default;
  virtual engine::World& world() = 0;
  // Runs one frame of 1/60 s (or, while the game is held in the background,
  // advances the device's clock by as much), printing the transcript.
  virtual void StepFrame() = 0;
  // Prints a line of the transcript with the current frame and time.
  virtual void Print(const std::string& line) = 0;
};

struct HookResult {
  enum Kind { Ok, Failed, ScriptError };
  Kind kind = Ok;
  std::string message;  // why it failed
  static HookResult Success() { return {}; }
  static HookResult Failure(std::string why) { return {Failed, std::move(why)}; }
  static HookResult Error(std::string why) { return {ScriptError, std::move(why)}; }
};

struct CommandHook {
  std::string name;   // first word of the command
  std::string usage;  // for error messages
  // Checks the arguments when the script is read; nothing when they are fine,
  // else the reason (the script then stops with exit status 2 before running).
  std::function<std::optional<std::string>(const std::vector<std::string>& args)> check;
  std::function<HookResult(ScriptRun& run, const std::vector<std::string>& args)> run;
};

struct ConditionHook {
  std::string name;  // first word of the condition
  std::string usage;
  std::function<std::optional<std::string>(const std::vector<std::string>& args)> check;
  // Whether the condition holds now.
  std::function<bool(engine::World& world, const std::vector<std::string>& args)> holds;
};

bool AddCommand(CommandHook hook);
bool AddCondition(ConditionHook hook);
const CommandHook* FindCommand(const std::string& name);
const ConditionHook* FindCondition(const std::string& name);

}  // namespace script
