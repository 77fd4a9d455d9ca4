// A scene folder keeps the templates it has parsed for every later load from
// it, and only for loads from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneStructure.h"
#include "platform/engine/Ui.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneLoader.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// SignA gives its own TEXT and SignB leaves it to the template's default, so the texts of a loaded
// yard are "Slow" and then whatever the folder's sign says. The two also write the template's path
// differently.
const char* kScene = R"({ "name": "yard", "objects": [
  { "name": "SignA", "template": "templates/sign.json", "params": { "TEXT": "Slow" } },
  { "name": "SignB", "template": "./templates/sign.json" } ] })";

// The text becomes the default of the template's TEXT parameter. It is pasted into the JSON
// unescaped, so it must hold no quote or backslash.
std::string Sign(const std::string& text) {
  return R"({ "name": "Sign", "params": { "TEXT": ")" + text +
         R"(" }, "components": [ { "type": "Text", "text": "${TEXT}" } ] })";
}

// A folder of scenes/yard.json and scenes/templates/sign.json.
struct Folder {
  // The directory is created by its member initializer before this body runs, so the files can be
  // written straight away. build.json serves the test that goes through a build list; the others
  // name yard.json themselves.
  explicit Folder(const std::string& signText) {
    dir.File("scenes/build.json", R"({ "scenes": [ { "name": "yard", "file": "yard.json" } ] })");
    dir.File("scenes/yard.json", kScene);
    dir.File("scenes/templates/sign.json", Sign(signText));
  }
  fs::path scenes() const { return dir.path() / "scenes"; }
  // Once the file is gone, a load that succeeds must have taken the template from memory.
  void RemoveTemplate() const { fs::remove(scenes() / "templates/sign.json"); }
  testsupport::ScratchDir dir{"truckgame-folder"};
};

// Texts come in the scene's object order, and objects without a Text are passed over, so the
// result can be shorter than the scene.
std::vector<std::string> TextsOf(const engine::Scene& scene) {
  std::vector<std::string> texts;
  for (auto& object : scene.objects())
    if (auto* text = object->GetComponent<engine::Text>()) texts.push_back(text->text);
  return texts;
}

TEST(SceneFolder, TemplatesAreParsedOnceAndKeptForLaterLoads) {
  Folder yard("Stop");
  testing_support::TestWorld t;
  engine::SceneFolder folder(yard.scenes());
  engine::BuildEntry entry{"yard", "yard.json"};
  engine::SceneLoad first = engine::LoadSceneFile(*t.world, folder, entry, 0);
  ASSERT_TRUE(first) << first.error()[0];
  EXPECT_EQ(folder.templateCount(), 1u) << "two ways of writing one path name one template";
  yard.RemoveTemplate();
  engine::SceneLoad again = engine::LoadSceneFile(*t.world, folder, entry, 0);
  ASSERT_TRUE(again) << again.error()[0];
  // The build index is part of the structure text, so both loads are given the same index, 0.
  EXPECT_EQ(scene_tests::StructureOf(**again), scene_tests::StructureOf(**first));
  EXPECT_THAT(TextsOf(**again), ElementsAre("Slow", "Stop"));
  // This call is given the directory's path and not the folder object, so it has no kept templates
  // and must go to the disk. It shows that the file is really gone and that the load before it did
  // not read it.
  engine::SceneLoad fresh = engine::LoadSceneFile(*t.world, yard.scenes(), "yard.json");
  ASSERT_FALSE(fresh);
  EXPECT_THAT(fresh.error(), ElementsAre("scenes/yard.json: object \"SignA\": template scenes/templates/sign.json: no "
                                         "such file",
                                         "scenes/yard.json: object \"SignB\": template scenes/templates/sign.json: no "
                                         "such file"));
}

// Both folders use the same relative paths and differ in the sign's default text alone, so a
// template shared by path between them would show up as a wrong second text.
TEST(SceneFolder, ScenesOfAnotherFolderDoNotSeeItsTemplates) {
  Folder one("One"), two("Two");
  testing_support::TestWorld t;
  engine::SceneFolder first(one.scenes()), second(two.scenes());
  engine::BuildEntry entry{"yard", "yard.json"};
  engine::SceneLoad fromOne = engine::LoadSceneFile(*t.world, first, entry, 0);
  engine::SceneLoad fromTwo = engine::LoadSceneFile(*t.world, second, entry, 0);
  ASSERT_TRUE(fromOne && fromTwo);
  EXPECT_THAT(TextsOf(**fromOne), ElementsAre("Slow", "One"));
  EXPECT_THAT(TextsOf(**fromTwo), ElementsAre("Slow", "Two"));
}

TEST(SceneFolder, TheSceneManagerKeepsTheTemplatesOfItsBuildListsFolder) {
  Folder yard("Stop");
  testing_support::TestWorld t(testing_support::BuildListOf(yard.scenes()));
  // This first load puts the template in the manager's keeping; it has to come before the file is
  // removed.
  ASSERT_TRUE(t.world->scenes().LoadNow(0));
  yard.RemoveTemplate();
  ASSERT_TRUE(t.world->scenes().LoadNow(0)) << (t.logLines().empty() ? "" : t.logLines().back());
  EXPECT_THAT(TextsOf(t.world->activeScene()), ElementsAre("Slow", "Stop"));
}

// The menu and a level, loaded in turn, are read once each; a third scene file
// takes the place of the one used longest ago.
TEST(SceneFolder, TheSceneFilesParsedLastAreKept) {
  testsupport::ScratchDir dir("truckgame-folder");
  for (const char* name : {"menu", "level", "garage"})
    dir.File(std::string("scenes/") + name + ".json", std::string(R"({ "objects": [ { "name": ")") + name + R"(" } ] })");
  testing_support::TestWorld t;
  engine::SceneFolder folder(dir.path() / "scenes");
  // Gives the first object's name if the load succeeds and the first error if not, so one
  // comparison covers both outcomes. Each file's object bears the file's name, which tells which
  // file was loaded. The entry name is "any" throughout: the path decides what is loaded, not the
  // entry's name.
  auto load = [&](const char* name) {
    engine::SceneLoad loaded = engine::LoadSceneFile(*t.world, folder, {"any", std::string(name) + ".json"}, 0);
    return loaded ? (*loaded)->objects().at(0)->name() : loaded.error()[0];
  };
  ASSERT_EQ(load("menu"), "menu");
  ASSERT_EQ(load("level"), "level");
  // With both files deleted, the next loads of menu and level can be served from memory alone.
  fs::remove(dir.path() / "scenes/menu.json");
  fs::remove(dir.path() / "scenes/level.json");
  EXPECT_EQ(load("menu"), "menu");
  EXPECT_EQ(load("level"), "level");
  // This load also makes menu the one used last, leaving level as the oldest. Garage then takes
  // level's place, menu still loads, and level has to be read from the disk, where it no longer
  // exists.
  EXPECT_EQ(load("./menu"), "menu") << "one file, however its path is written";
  EXPECT_EQ(load("garage"), "garage");
  EXPECT_EQ(load("menu"), "menu");
  EXPECT_EQ(load("level"), "scenes/level.json: no such scene file");
  // The sequence above holds for exactly two kept files; with another number the loads have to be
  // laid out anew.
  static_assert(engine::SceneFolder::kKeptSceneFiles == 2);
}

// Every use of a kept template reads it afresh: a scene loaded after all the
// others, from one folder, is the scene its first load in a run builds.
TEST(SceneFolder, EveryShippedSceneLoadsTheSameFromAFolderThatLoadedTheOthersFirst) {
  engine::BuildList list = testing_support::ShippedBuildList();
  engine::SceneFolder kept(list.sceneDir);
  testing_support::TestWorld t(list);
  // All scenes go through the kept folder before any comparison starts, so even the first scene is
  // loaded again after all the others.
  for (size_t i = 0; i < list.scenes.size(); ++i) ASSERT_TRUE(engine::LoadSceneFile(*t.world, kept, list.scenes[i], int(i)));
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    engine::SceneLoad again = engine::LoadSceneFile(*t.world, kept, list.scenes[i], int(i));
    // This load is not handed the kept folder, so it gives the scene to compare with. Both loads
    // use index i, since the structure text includes it.
    engine::SceneLoad first = engine::LoadSceneFile(*t.world, list, int(i));
    ASSERT_TRUE(again && first) << list.scenes[i].name;
    EXPECT_EQ(scene_tests::StructureOf(**again), scene_tests::StructureOf(**first)) << list.scenes[i].name;
  }
}

}  // namespace
