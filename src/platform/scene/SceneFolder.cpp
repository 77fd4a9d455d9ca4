/*
 * Answers requests for templates and scene files from memory, reading and parsing through
 * SceneReader only on a miss. A template is looked up first by the text that names it, then by its
 * normalized display name, so several spellings share one parse. Scene files sit in a short list
 * ordered by latest use. A failure is returned as a message and not kept, so the next request
 * tries the file again.
 */
#include "platform/scene/SceneFolder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/core/FieldLoader.h"
#include "platform/scene/SceneReader.h"

namespace engine {

namespace {
constexpr size_t kLongestPath = 4096;
}  // namespace

// A path with a trailing separator has an empty filename, so "game/scenes/" takes "scenes" from
// its parent path. dirName_ is computed from dir_, which must therefore stay declared before it.
SceneFolder::SceneFolder(std::filesystem::path dir)
    : dir_(std::move(dir)), dirName_(dir_.filename().empty() ? dir_.parent_path().filename() : dir_.filename()) {}

std::string SceneFolder::DisplayName(const std::filesystem::path& file) const {
  return (dirName_ / file).generic_string();
}

Expected<SceneTemplate*> SceneFolder::Template(const nlohmann::json& reference) {
  if (reference.is_string()) {
    const std::string& text = reference.get_ref<const std::string&>();
    // A hit needs no path check, because Parse enters only texts that have passed it.
    if (auto it = byReference_.find(text); it != byReference_.end()) return it->second;
    // No file's path is longer than that; a longer one is no path to try.
    if (text.size() <= kLongestPath && IsSafeRelativePath(text)) return Parse(text);
  }
  return Unexpected("\"template\": expected a path inside the scene folder, got " + EchoJson(reference));
}

Expected<SceneTemplate*> SceneFolder::Parse(const std::string& reference) {
  // "a/./b.json" and "a/b.json" become the same file here, and so the same template.
  std::filesystem::path file = std::filesystem::path(reference).lexically_normal();
  std::string name = DisplayName(file);
  auto known = byName_.find(name);
  if (known == byName_.end()) {
    Expected<std::string> text = SceneReader::ReadFile(dir_ / file, "no such file");
    if (!text) return Unexpected("template " + name + ": " + text.error());
    Expected<nlohmann::json> parsed = SceneReader::ParseJson(*text);
    if (!parsed) return Unexpected("template " + name + ": " + parsed.error());
    if (!parsed->is_object())
      return Unexpected("template " + name + ": expected one object, got " + FieldLoader::KindOf(*parsed));
    auto made = std::make_unique<SceneTemplate>(name, std::move(*parsed));
    known = byName_.emplace(std::move(name), std::move(made)).first;
  }
  // byName_ owns the template through a unique_ptr, so this raw pointer stays good as either map
  // grows.
  byReference_.emplace(reference, known->second.get());
  return known->second.get();
}

Expected<const nlohmann::json*> SceneFolder::SceneFile(const std::filesystem::path& file) {
  std::filesystem::path key = file.lexically_normal();
  for (auto it = sceneFiles_.begin(); it != sceneFiles_.end(); ++it)
    if (it->first == key) {
      // Brings the entry found to the front and shifts those before it back by one: [A, B] becomes
      // [B, A] when B is asked for. `it` then no longer marks that entry, hence front() below.
      std::rotate(sceneFiles_.begin(), it, it + 1);
      return sceneFiles_.front().second.get();
    }
  Expected<std::string> text = SceneReader::ReadFile(dir_ / key, "no such scene file");
  if (!text) return Unexpected(text.error());
  Expected<nlohmann::json> parsed = SceneReader::ParseJson(*text);
  if (!parsed) return Unexpected(parsed.error());
  // Drops the entry unused for longest, and only after the new file has parsed, so a failed load
  // evicts nothing. Pointers handed out to the dropped JSON end here.
  if (sceneFiles_.size() == kKeptSceneFiles) sceneFiles_.pop_back();
  sceneFiles_.emplace_front(std::move(key), std::make_unique<nlohmann::json>(std::move(*parsed)));
  return sceneFiles_.front().second.get();
}

}  // namespace engine
