// Any bytes, parsed as a scene file's JSON by the loader's first stage. It
// ends with a value or one reason, never with a crash, a hang or a runaway
// allocation; and it agrees with the JSON library's own parser: the same
// value where both parse, a refusal wherever the library refuses (only values
// nested too deep are the loader's own refusals).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Expected<nlohmann::json> parsed = engine::SceneReader::ParseJson(text);
  nlohmann::json library = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed) {
    if (library.is_discarded() || library != *parsed) std::abort();
    return 0;
  }
  const std::string& why = parsed.error();
  if (why == "nested more than 96 levels deep") return 0;
  if (why.rfind("invalid JSON at byte ", 0) != 0 || !library.is_discarded()) std::abort();
  return 0;
}
