#pragma once
// A folder of scene files and the templates they start from. Scene files do
// not change while the game runs, so what the folder has read and parsed once
// it keeps for the later loads from it: every template, at its first use, and
// the scene files parsed last (kKeptSceneFiles of them: the menu and the level
// that a player goes back and forth between). The scene manager keeps one for
// its build list's folder; each folder has its own, so scenes of another
// folder never see what it parsed.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Expected.h"
#include "platform/scene/SceneTemplate.h"

namespace engine {

class SceneFolder {
 public:
  static constexpr size_t kKeptSceneFiles = 2;

  explicit SceneFolder(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  // How messages name a file of the folder: "scenes/menu.json".
  std::string DisplayName(const std::filesystem::path& file) const;

  // The template that a "template" value names (a path inside the folder),
  // or why there is none: "\"template\": expected a path inside the scene
  // folder, got 5", "template scenes/x.json: no such file".
  Expected<SceneTemplate*> Template(const nlohmann::json& reference);

  // The JSON of the scene file `file`, a path inside the folder, or why there
  // is none ("no such scene file", "invalid JSON at byte 45: ..."). It stays
  // where it is until kKeptSceneFiles other scene files have been asked for.
  Expected<const nlohmann::json*> SceneFile(const std::filesystem::path& file);

  // How many templates the folder has parsed.
  size_t templateCount() const { return byName_.size(); }

 private:
  Expected<SceneTemplate*> Parse(const std::string& reference);

  std::filesystem::path dir_;
  std::filesystem::path dirName_;
  // By the text that names them, as scenes write it, and by their file.
  std::unordered_map<std::string, SceneTemplate*> byReference_;
  std::map<std::string, std::unique_ptr<SceneTemplate>, std::less<>> byName_;
  // The scene files parsed last, by path, the latest first.
  std::deque<std::pair<std::filesystem::path, std::unique_ptr<nlohmann::json>>> sceneFiles_;
};

}  // namespace engine
