#pragma once
// Loads scenes by build index or by name. The build list (scenes/build.json) maps
// each index to a scene file: 0 splash, 1 menu, 2 truck parking, 3 trailer
// parking, 4 truck driving, 5 village.
//
// A load takes effect at the end of the frame in which it is asked for (frame
// step 8). A name is looked up in the build list only; one that is not there is
// refused with an error line in the log and never becomes a file path.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace engine {

class World;
class SceneFolder;

struct BuildEntry {
  std::string name;
  std::filesystem::path file;  // under the scene directory
};

struct BuildList {
  std::filesystem::path sceneDir;
  std::vector<BuildEntry> scenes;

  // A build list names a few dozen scenes; a bigger file is not one
  // (scene/BuildListFile.h reads it).
  static constexpr size_t kMaxFileBytes = 1u << 20;

  std::optional<int> IndexOf(std::string_view name) const;
};

class SceneManager {
 public:
  SceneManager(World& world, BuildList buildList);
  ~SceneManager();

  // Asks for the scene at `buildIndex`; an index outside the list is refused.
  void LoadScene(int buildIndex);
  // Asks for the build-list scene called `name`; other names are refused.
  void LoadScene(std::string_view name);

  // Build index of the active scene (-1 before the first load).
  int activeBuildIndex() const;
  const BuildList& buildList() const { return buildList_; }
  // How many loads scripts have asked for in this run.
  int loadRequests() const { return loadRequests_; }
  std::optional<int> pendingLoad() const { return pending_; }

  // Loads the pending scene, if any (frame step 8); returns whether it did.
  bool ApplyPendingLoad();
  // Loads `buildIndex` now (the first scene at start-up). False when the scene
  // cannot be loaded; the errors are in the log.
  bool LoadNow(int buildIndex);

  // Told of every scene that has been loaded (the transcript prints them).
  using LoadListener = std::function<void(int buildIndex, const std::string& name)>;
  void AddLoadListener(LoadListener listener) { loadListeners_.push_back(std::move(listener)); }

 private:
  World& world_;
  BuildList buildList_;
  // The build list's folder, with the templates its scenes have used so far.
  std::unique_ptr<SceneFolder> folder_;
  std::optional<int> pending_;
  int loadRequests_ = 0;
  std::vector<LoadListener> loadListeners_;
};

}  // namespace engine
