#pragma once
// What a scene file asks for, between reading it and building it: every object
// with the templates it starts from expanded and its own keys read and checked
// (name, tag, active flag, placement, rect, parent), and its components as the
// file gives them (a class name and the entry with its fields, which only the
// class's schema can read). Template expansion makes it (TemplateExpander);
// the object builder turns it into a scene (ObjectBuilder).
//
// A draft names its texts by view: they point into the scene's parsed JSON and
// into the scene folder's kept templates, which both outlive the load, and
// into the draft's own list of file names.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace engine {

struct ComponentDraft {
  std::string_view type;        // an engine component or a script class name
  const nlohmann::json* entry;  // { "type": ..., "enabled": ..., FIELD: VALUE, ... }
};

struct ObjectDraft {
  std::string_view name;
  // Where the object is written: the scene file, or the chain of templates it
  // comes from ("templates/sign.json (from scenes/menu.json)").
  std::string_view file;
  std::optional<std::string_view> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;  // relative to the parent
  std::optional<Quat> rotation;
  std::optional<RectTransform> rect;
  // A top-level object's parent, by name or path (flat lists of objects).
  std::optional<std::string_view> parent;
  std::vector<ComponentDraft> components;  // those of the innermost template first
  std::vector<ObjectDraft> children;       // likewise
};

struct SceneDraft {
  std::string name;                  // the file's own "name", if it gives one
  std::vector<ObjectDraft> objects;  // the top-level entries, in file order
  size_t objectCount = 0;            // with every child
  std::deque<std::string> files;     // the template chains that drafts name
};

}  // namespace engine
