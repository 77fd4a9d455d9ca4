#pragma once
// Builds scenes from their JSON files.
//
// A scene file:
//   { "name": "menu",
//     "objects": [ OBJECT, ... ] }
// An OBJECT:
//   { "name": "PlayButton",              required, unique where it is referred to by name
//     "tag": "Player",                   optional
//     "active": true,                    optional, default true
//     "parent": "MainMenu",              optional: a name or path (for flat lists)
//     "position": [x, y, z],             optional, relative to the parent
//     "rotation": [x, y, z],             optional, Euler degrees (z, then x, then y)
//     "rect": { "anchor": "center", "pos": [x, y], "size": [w, h] },   UI elements
//     "components": [ { "type": "Image", "enabled": true, FIELD: VALUE, ... } ],
//     "children": [ OBJECT, ... ],       nested children, in order
//     "template": "templates/x.json",    optional: start from a shared object
//     "params": { "KEY": VALUE } }       values for "${KEY}" in the template
//
// A template file holds one OBJECT; its own "params" give defaults. A template
// may itself start from a template: the parameters then pass on down to it. Keys of the
// including entry replace the template's (name, tag, active, parent, position,
// rotation, rect); its components and children are added after the template's.
// Template paths are relative to the scene folder and may not leave it.
//
// References (object fields, component fields, bindings, "parent") are an
// object name, a path from a root ("Canvas/MainMenu"), or a path relative to
// the object that holds the field ("./Marker", "../Sibling", "..").
//
// Objects are built in file order (an entry, then its children). Every error
// names the file, the object, the component and the field, and says what was
// expected; a scene with errors is not loaded at all.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace engine {

class World;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // null when there were errors
  std::vector<std::string> errors;
};

// Loads the scene at `buildIndex` of `buildList`.
SceneLoadResult LoadSceneFile(World& world, const BuildList& buildList, int buildIndex);
// Loads a scene file given by path relative to `sceneDir` (tests, tools).
SceneLoadResult LoadSceneFile(World& world, const std::filesystem::path& sceneDir, const std::filesystem::path& file,
                              int buildIndex = -1);
// Loads a scene from JSON text; `displayName` names it in errors.
SceneLoadResult LoadSceneText(World& world, const std::filesystem::path& sceneDir, const std::string& displayName,
                              const std::string& text, int buildIndex = -1);

// Loads every scene of the build list in a scratch world; the errors of all.
std::vector<std::string> CheckScenes(const BuildList& buildList);

// A relative path that stays inside its folder: no root, no "..".
bool IsSafeRelativePath(const std::filesystem::path& path);

}  // namespace engine
