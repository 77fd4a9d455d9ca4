#include "app/SceneFolder.h"

#include <string>
#include <vector>

#include "platform/scene/SceneLoader.h"

namespace app {

namespace {
constexpr const char* kProgram = "truckgame: ";
}  // namespace

engine::Expected<engine::BuildList> ReadBuildList(const Options& options) {
  std::string error;
  engine::BuildList list = engine::BuildList::Load(options.sceneDir, error);
  if (!error.empty()) return engine::Unexpected(error);
  if (list.scenes.empty())
    return engine::Unexpected((options.sceneDir / "build.json").string() + ": the build list is empty");
  return list;
}

int CheckAllScenes(const Options& options, std::ostream& out, std::ostream& err) {
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return 2;
  }
  std::vector<std::string> errors = engine::CheckScenes(*buildList);
  for (const std::string& e : errors) err << e << '\n';
  size_t scenes = buildList->scenes.size();
  if (!errors.empty()) {
    err << kProgram << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << scenes << " scenes\n";
    return 1;
  }
  out << kProgram << scenes << " scenes checked, no errors\n";
  return 0;
}

}  // namespace app
