// set KEY VALUE: writes a progress key, as the game would.

#include <cstdint>
#include <limits>

#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Action> ParseSet(const Tokens& args) {
  auto value = ReadWholeNumberIn(args[1], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                 "a 32-bit whole number");
  if (!value) return engine::Unexpected(value.error());
  if (args[0].text.empty()) return engine::Unexpected("expected a key, got an empty string");
  return Action([key = args[0].text, value = int32_t(*value)](ScriptRun& run) -> Outcome {
    run.world().store().SetInt(key, value);
    return Check::Passed();
  });
}

const bool kSetRegistered = RegisterCommand({"set", "set KEY VALUE", 2, 2, ParseSet});

}  // namespace

}  // namespace script
