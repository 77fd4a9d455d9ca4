// Any bytes that parse as JSON, expanded as a scene of the shipped scene
// folder (so that "template" entries reach the game's own templates, kept
// from one input to the next as the game keeps them from one load to the
// next). Expansion ends with a draft and errors that name the file, never
// with a crash, a hang or a runaway allocation; the draft keeps the limits:
// no more objects than a scene may have, each named, none nested too deep.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/scene/ErrorContext.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TemplateExpander.h"

namespace {

constexpr const char* kFileName = "fuzz.json";

// How many objects `objects` holds, with their children; aborts on a draft
// object that no scene could have.
size_t CountChecked(const std::vector<engine::ObjectDraft>& objects, const engine::SceneDraft& draft, int depth) {
  if (depth > engine::TemplateExpander::kMaxObjectDepth) std::abort();
  size_t count = 0;
  for (const engine::ObjectDraft& object : objects) {
    if (object.name.empty() || object.name.find('/') != std::string_view::npos || object.file.empty()) std::abort();
    if (object.parent && depth > 0) std::abort();
    for (const engine::ComponentDraft& component : object.components) {
      if (component.firstField + component.fieldCount > draft.fields.size()) std::abort();
      for (size_t i = 0; i < component.fieldCount; ++i)
        if (!draft.fields[component.firstField + i].value) std::abort();
    }
    count += 1 + CountChecked(object.children, draft, depth + 1);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::SceneFolder folder(TRUCK_SCENE_DIR);
  auto root = engine::SceneReader::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!root) return 0;
  engine::ErrorContext errors(kFileName);
  engine::SceneDraft draft = engine::TemplateExpander::Expand(*root, folder, errors);
  size_t count = CountChecked(draft.objects, draft, 0);
  if (count != draft.objectCount || count > engine::TemplateExpander::kMaxObjects) std::abort();
  for (const std::string& error : errors.TakeErrors())
    if (error.find(kFileName) == std::string::npos) std::abort();
  return 0;
}
