// Any bytes, read as a play script with the window's commands (touch, key,
// window, screenshot) among the words; each window command that reads is run,
// as a headless run would run it: a touch taps a canvas, the others answer
// that they need the window. Reading ends with the script's steps or one
// bounded message "FILE:LINE: reason", running with an outcome; never with a
// crash, an overflowing conversion, a hang or a runaway allocation.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "script/PlayScript.h"
#include "script/StillRun.h"

namespace {

constexpr const char* kFileName = "fuzz.play";
// Far more than any message needs; a message that echoes what it read whole
// would pass it at once.
constexpr size_t kLongestMessage = 4096;

// A run whose frames cost nothing: the commands' own work is what is fuzzed.
class IdleRun final : public script::StillRun {
 public:
  IdleRun() : StillRun(world_), world_(std::move(services_.services)) {}

 private:
  app::StandInServices services_;
  engine::World world_;
};

bool IsWindowCommand(std::string_view text) {
  std::string_view word = text.substr(0, text.find(' '));
  return word == "touch" || word == "key" || word == "window" || word == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IdleRun run;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = script::ParsePlayScript(text, kFileName);
  if (!script) {
    if (script.error().rfind(std::string(kFileName) + ":", 0) != 0) std::abort();
    if (script.error().size() > kLongestMessage) std::abort();
    return 0;
  }
  for (const script::ScriptStep& step : script->steps) {
    if (step.line < 1 || !step.run) std::abort();
    if (!IsWindowCommand(step.text)) continue;
    script::Outcome outcome = step.run(run);
    if (!outcome && outcome.error().size() > kLongestMessage) std::abort();
  }
  return 0;
}
