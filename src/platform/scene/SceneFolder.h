#pragma once
// A folder of scene files and the templates they start from. A template is
// read and parsed at its first use and kept, with its expansions, for every
// later load from the folder: scene files do not change while the game runs.
// The scene manager keeps one for its build list's folder; each folder has its
// own, so scenes of another folder never see these templates.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Expected.h"
#include "platform/scene/SceneTemplate.h"

namespace engine {

class SceneFolder {
 public:
  explicit SceneFolder(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  // How messages name a file of the folder: "scenes/menu.json".
  std::string DisplayName(const std::filesystem::path& file) const;

  // The template that a "template" value names (a path inside the folder),
  // or why there is none: "\"template\": expected a path inside the scene
  // folder, got 5", "template scenes/x.json: no such file".
  Expected<SceneTemplate*> Template(const nlohmann::json& reference);

  // How many templates the folder has parsed.
  size_t templateCount() const { return byName_.size(); }

 private:
  Expected<SceneTemplate*> Parse(const std::string& reference);

  std::filesystem::path dir_;
  std::filesystem::path dirName_;
  // By the text that names them, as scenes write it, and by their file.
  std::unordered_map<std::string, SceneTemplate*> byReference_;
  std::map<std::string, std::unique_ptr<SceneTemplate>, std::less<>> byName_;
};

}  // namespace engine
