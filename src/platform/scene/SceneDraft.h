#pragma once
// What a scene file asks for, between reading it and building it: every object
// with the templates it starts from expanded and its own keys read and checked
// (name, tag, active flag, placement, rect, parent), and its components as a
// class name and the values of their fields, which only the class's schema can
// read. Template expansion makes it (TemplateExpander); the object builder
// turns it into a scene (ObjectBuilder).
//
// A draft points into the scene's parsed JSON and into the scene folder's kept
// templates, which both outlive the load; what it holds itself (the values that
// templates' parameters filled in, the names of template chains) it keeps where
// nothing moves it.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

namespace engine {

struct FieldDraft {
  std::string_view key;         // "enabled" or a field of the class
  const nlohmann::json* value;  // with the template's parameters filled in
};

struct ComponentDraft {
  std::string_view type;  // an engine component or a script class name
  size_t firstField = 0;  // in SceneDraft::fields
  size_t fieldCount = 0;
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
  std::vector<FieldDraft> fields;    // of every component, in order
  std::deque<std::string> files;     // the template chains that drafts name
  std::deque<nlohmann::json> values;  // values with parameters filled in
};

}  // namespace engine
