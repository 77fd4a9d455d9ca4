/*
 * Runs the stages of a scene load in order. The public functions differ in where the JSON and the
 * folder come from, and all end in LoadJson. A file that cannot be read or parsed gives a single
 * error at once, while the later stages gather theirs together.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/scene/ErrorContext.h"
#include "platform/scene/LinkResolver.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TemplateExpander.h"

namespace engine {

namespace {

SceneErrors OneError(const std::string& file, const std::string& error) { return {file + ": " + error}; }

// The stages after reading. `name` names the scene; empty: the file's own "name".
SceneLoad LoadJson(World& world, SceneFolder& folder, const std::string& file, const nlohmann::json& root,
                   int buildIndex, std::string name) {
  ErrorContext errors(file);
  // The draft and the links point into root and into the folder's templates, so both must stay
  // alive until the links are resolved.
  SceneDraft draft = TemplateExpander::Expand(root, folder, errors);
  // A name given by the caller wins over the one in the file.
  auto scene = std::make_unique<Scene>(world, name.empty() ? draft.name : std::move(name), buildIndex);
  SceneLinks links = ObjectBuilder::Build(draft, *scene, errors);
  LinkResolver::Resolve(*scene, links, errors);
  // Looked at only after the last stage, so one load can report errors from several stages. On
  // failure the half-built scene is destroyed on return.
  if (errors.failed()) return UnexpectedOf(errors.TakeErrors());
  return scene;
}

SceneLoad LoadText(World& world, SceneFolder& folder, const std::string& file, const std::string& text, int buildIndex,
                   std::string name) {
  Expected<nlohmann::json> root = SceneReader::ParseJson(text);
  if (!root) return UnexpectedOf(OneError(file, root.error()));
  return LoadJson(world, folder, file, *root, buildIndex, std::move(name));
}

SceneLoad LoadFile(World& world, SceneFolder& folder, const std::filesystem::path& file, int buildIndex,
                   std::string name) {
  std::string display = folder.DisplayName(file);
  // Must come before SceneFile, which does not check the path itself.
  if (!IsSafeRelativePath(file)) return UnexpectedOf(OneError(display, "a scene file must lie inside the scene folder"));
  Expected<const nlohmann::json*> root = folder.SceneFile(file);
  if (!root) return UnexpectedOf(OneError(display, root.error()));
  return LoadJson(world, folder, display, **root, buildIndex, std::move(name));
}

}  // namespace

SceneLoad LoadSceneFile(World& world, SceneFolder& folder, const BuildEntry& entry, int buildIndex) {
  return LoadFile(world, folder, entry.file, buildIndex, entry.name);
}

SceneLoad LoadSceneFile(World& world, const BuildList& buildList, int buildIndex) {
  SceneFolder folder(buildList.sceneDir);
  // An index outside the list makes at() throw std::out_of_range; so does -1, which turns into a
  // huge size_t.
  return LoadSceneFile(world, folder, buildList.scenes.at(size_t(buildIndex)), buildIndex);
}

SceneLoad LoadSceneFile(World& world, const std::filesystem::path& sceneDir, const std::filesystem::path& file,
                        int buildIndex) {
  SceneFolder folder(sceneDir);
  return LoadFile(world, folder, file, buildIndex, "");
}

SceneLoad LoadSceneText(World& world, const std::filesystem::path& sceneDir, const std::string& displayName,
                        const std::string& text, int buildIndex) {
  // The folder serves only the templates that the text names; the text itself is not read from it
  // or kept in it.
  SceneFolder folder(sceneDir);
  return LoadText(world, folder, displayName, text, buildIndex, "");
}

}  // namespace engine
