// set KEY VALUE: writes a progress key, as the game would. The game's own keys
// are a few dozen bytes; a key of megabytes is a slip that must not reach the
// store, where it would stay.

#include <cstdint>
#include <limits>

#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

constexpr size_t kLongestKey = 256;

engine::Expected<Action> ParseSet(const Tokens& args) {
  auto value = ReadWholeNumberIn(args[1], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                 "a 32-bit whole number");
  if (!value) return engine::Unexpected(value.error());
  if (args[0].text.empty()) return engine::Unexpected("expected a key, got an empty string");
  if (args[0].text.size() > kLongestKey)
    return engine::Unexpected("a key is at most " + std::to_string(kLongestKey) + " bytes, got " + Echo(args[0].text));
  return Action([key = args[0].text, value = int32_t(*value)](ScriptRun& run) -> Outcome {
    run.world().store().SetInt(key, value);
    return Check::Passed();
  });
}

const bool kSetRegistered = RegisterCommand({"set", "set KEY VALUE", 2, 2, ParseSet});

}  // namespace

}  // namespace script
