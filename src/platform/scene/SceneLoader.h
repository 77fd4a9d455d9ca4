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
//     "rect": { "anchor": "center", "pos": [x, y], "size": [w, h] },   UI elements, in units of
//                                        the 1280x720 reference; anchors keep to the
//                                        safe area, "stretch" reaches the screen's edges
//                                        (RectTransform.h, CanvasScreen.h)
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
//
// A load is a pipeline of four stages, one file each:
//   SceneReader       the file read (no bigger than a scene may be) and its
//                     JSON parsed (no deeper than a scene may nest)
//   TemplateExpander  each object's entry over the templates it starts from,
//                     read and checked into a draft of the scene (SceneDraft.h)
//   ObjectBuilder     the draft's objects and components built into a scene;
//                     what they refer to by name noted (SceneLinks.h)
//   LinkResolver      parents, object and component references, and method
//                     bindings resolved, now that every object exists
// Each stage tells its errors to one ErrorContext, which knows the place; the
// files come from a SceneFolder, which keeps what it has parsed for later loads.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace engine {

class SceneFolder;
class World;

// Every error of a scene that could not be loaded, one a line, in the order found.
using SceneErrors = std::vector<std::string>;
// A scene built and not yet live (World::InstallScene makes it so), or its errors.
using SceneLoad = Expected<std::unique_ptr<Scene>, SceneErrors>;

// Loads the scene of `entry`, a file of `folder`, with what the folder has
// parsed before (the scene manager's way).
SceneLoad LoadSceneFile(World& world, SceneFolder& folder, const BuildEntry& entry, int buildIndex);
// Loads the scene at `buildIndex` of `buildList`, its files parsed afresh.
SceneLoad LoadSceneFile(World& world, const BuildList& buildList, int buildIndex);
// Loads a scene file given by path relative to `sceneDir` (tests, tools).
SceneLoad LoadSceneFile(World& world, const std::filesystem::path& sceneDir, const std::filesystem::path& file,
                        int buildIndex = -1);
// Loads a scene from JSON text; `displayName` names it in errors.
SceneLoad LoadSceneText(World& world, const std::filesystem::path& sceneDir, const std::string& displayName,
                        const std::string& text, int buildIndex = -1);

}  // namespace engine
