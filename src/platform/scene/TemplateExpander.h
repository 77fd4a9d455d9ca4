#pragma once
// The second stage of a scene load: from the scene's JSON to its draft
// (SceneDraft.h). Each object's entry is read as layers: the entry itself on
// top, under it the template it starts from, under that the template that one
// starts from, and so on. A key of a higher layer hides the same key below;
// components and children add up, from the bottom layer to the top.
//
// The layers are read where they are, in the scene's JSON and in the folder's
// kept templates: only the values that hold a template's placeholders are
// filled in (ParamScope), into the draft. A template is never copied whole.
//
// It also holds the limits that keep a hostile scene small: objects nested too
// deep, too many objects, and templates that would make the scene bigger than
// its file may be.

#include <cstddef>
#include <deque>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ErrorContext.h"
#include "platform/scene/ParamScope.h"
#include "platform/scene/SceneDraft.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneReader.h"

namespace engine {

class TemplateExpander {
 public:
  static constexpr int kMaxObjectDepth = 48;  // nesting of objects (children and templates)
  static constexpr size_t kMaxObjects = 50000;
  // A few bytes of scene can ask for a big template many times over, or for a
  // parameter a hundred thousand times in one string; expanded, a scene may be
  // no bigger than its file may be.
  static constexpr size_t kMaxExpandedBytes = SceneReader::kMaxFileBytes;

  // The draft of the scene whose JSON is `root`, its templates from `folder`;
  // what cannot be drafted is told to `errors` (at its place) and left out.
  static SceneDraft Expand(const nlohmann::json& root, SceneFolder& folder, ErrorContext& errors);

 private:
  struct Written;
  struct ObjectKeys;
  class Layers;

  TemplateExpander(SceneFolder& folder, ErrorContext& errors, SceneDraft& draft)
      : folder_(folder), errors_(errors), draft_(draft) {}

  void ExpandScene(const nlohmann::json& root);
  void ExpandObject(const Written& entry, const ObjectDraft* parent, std::string_view file, int depth,
                    std::vector<ObjectDraft>& into);
  bool WithinDepth(int depth);
  bool ExpandTemplates(Layers& layers, ErrorScope& at, std::string_view& file, int& depth);
  bool Use(const SceneTemplate& used, const ParamScope& scope);
  std::string_view Chain(const SceneTemplate& used, std::string_view file);
  bool ReadObject(const Layers& layers, const ObjectDraft* parent, ErrorScope& at, std::string_view file, int depth,
                  ObjectDraft& object);
  void ReadPlacement(const ObjectKeys& keys, ObjectDraft& object);
  void ReadRect(const nlohmann::json& rect, ObjectDraft& object);
  void ReadComponents(const Written& components, ObjectDraft& object);
  void ReadChildren(const Written& children, ObjectDraft& object, std::string_view file, int depth);

  const nlohmann::json* Resolve(const Written& value);
  Written Open(const Written& value);

  SceneFolder& folder_;
  ErrorContext& errors_;
  SceneDraft& draft_;
  // The templates that the object at hand comes from, outermost first (for cycles).
  std::vector<const SceneTemplate*> chain_;
  std::map<std::pair<const SceneTemplate*, const char*>, std::string_view> chains_;  // Chain's texts, made once
  std::deque<ParamScope> scopes_;  // of every use of a template in the scene
  size_t expanded_ = 0;            // bytes that templates have added to the scene so far
  bool reportedExpansion_ = false;
  bool reportedObjects_ = false;
};

}  // namespace engine
