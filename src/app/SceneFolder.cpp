/*
 * Reads a run's build list and turns the outcome of the scene check into printed lines and an exit
 * status.
 */
#include "app/SceneFolder.h"

#include <string>
#include <vector>

#include "app/SceneCheck.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/SceneLoader.h"

namespace app {

namespace {
constexpr const char* kProgram = "truckgame: ";
}  // namespace

engine::Expected<engine::BuildList> ReadBuildList(const Options& options) {
  auto list = engine::ReadBuildList(options.sceneDir);
  if (!list) return engine::Unexpected(list.error());
  // Without this, a list with no scenes would pass the check as "0 scenes checked, no errors".
  if (list->scenes.empty())
    return engine::Unexpected((options.sceneDir / "build.json").string() + ": the build list is empty");
  return *std::move(list);
}

int CheckAllScenes(const Options& options, std::ostream& out, std::ostream& err) {
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return 2;
  }
  std::vector<std::string> errors = CheckScenes(*buildList);
  for (const std::string& e : errors) err << e << '\n';
  size_t scenes = buildList->scenes.size();
  if (!errors.empty()) {
    // One scene can add several errors, so the first number doesn't count failed scenes: three
    // errors from one scene out of five print "3 errors in 5 scenes".
    err << kProgram << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << scenes << " scenes\n";
    return 1;
  }
  out << kProgram << scenes << " scenes checked, no errors\n";
  return 0;
}

}  // namespace app
