// Any bytes, read as a play script. Reading ends with the script's steps or
// with one bounded message "FILE:LINE: reason" (a long word is echoed cut),
// never with a crash, a hang or a runaway allocation. The script is only read, not run: running is the game's business
// and a script may rightly ask for a day of frames.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "script/PlayScript.h"

namespace {

constexpr const char* kFileName = "fuzz.play";
// Far more than any message needs; a message that echoes what it read whole
// would pass it at once.
constexpr size_t kLongestMessage = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = script::ParsePlayScript(text, kFileName);
  if (script) {
    for (const script::ScriptStep& step : script->steps)
      if (step.line < 1 || !step.run) std::abort();
    return 0;
  }
  if (script.error().rfind(std::string(kFileName) + ":", 0) != 0) std::abort();
  if (script.error().size() > kLongestMessage) std::abort();
  return 0;
}
