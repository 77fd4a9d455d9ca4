// Scene loads: at the end of the frame, old scene out, new scene in, surviving
// objects kept; names outside the build list refused.

#include <gtest/gtest.h>

#include "EngineScenes.h"
#include "Probes.h"
#include "support/TestWorld.h"

using probes::EngineScenes;
using probes::Journal;
using testing_support::TestWorld;

namespace {

// Marks its own object as a survivor as soon as it wakes, then counts frames, so a test can tell
// that the object is still being updated after a load and not merely still present.
class KeepMe : public engine::Behaviour {
  TRUCK_COMPONENT(KeepMe)
 public:
  int updates = 0;
  void Awake() override { world().DontDestroyOnLoad(gameObject()); }
  void Update() override { ++updates; }
};
TRUCK_REGISTER(KeepMe)

// Asks for a scene load in its Update and records what the scene was then.
class Loader : public engine::Behaviour {
  TRUCK_COMPONENT(Loader)
 public:
  // -1 means no request, because 0 is a valid build index.
  int target = -1;
  std::string name;
  void Update() override {
    if (!name.empty()) scenes().LoadScene(std::string_view(name));
    if (target >= 0) scenes().LoadScene(target);
    // Both requests are cleared once passed on, so setting a field asks for one load and not for
    // one in every later frame.
    target = -1;
    name.clear();
  }
};

TEST(SceneManager, ALoadTakesEffectAtTheEndOfTheFrameOldSceneOutNewSceneInSurvivorsKept) {
  TestWorld t(EngineScenes());
  Journal().clear();
  ASSERT_TRUE(t.world->Boot());
  t.Frames(1);
  auto& keeper = t.Get<KeepMe>("Keeper");
  auto& loader = t.Object("Local").AddComponent<Loader>();
  // Drops what booting and the first frame recorded, so that the comparison below sees the load
  // alone.
  Journal().clear();
  loader.target = 1;
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1);
  // The whole list is compared, so order counts: the old object is disabled and destroyed before
  // the new one wakes. There is no "Arrival.Start", since the new scene arrives at the end of this
  // frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Local.OnDisable", "Local.OnDestroy", "Arrival.Awake",
                                                 "Arrival.OnEnable"}));
  EXPECT_EQ(t.world->Find("Local"), nullptr);
  // Comparing addresses proves that this is the same object, not a new one of the same name.
  ASSERT_EQ(t.world->Find("Keeper"), &keeper.gameObject());
  int before = keeper.updates;
  t.Frames(3);
  EXPECT_EQ(keeper.updates, before + 3);
}

TEST(SceneManager, LoadingTheSameSceneAgainBuildsItAfresh) {
  TestWorld t(EngineScenes());
  ASSERT_TRUE(t.world->Boot());
  // A Ref turns false once its object is destroyed, so it can be tested after the reload, when a
  // plain pointer would dangle.
  engine::Ref<engine::GameObject> first = &t.Object("Local");
  t.world->scenes().LoadScene(0);
  t.Frames(1);
  EXPECT_FALSE(first);
  ASSERT_NE(t.world->Find("Local"), nullptr);
  // The first scene's keeper survived, and the new one made a second keeper.
  EXPECT_EQ(t.world->FindAll<KeepMe>().size(), 2u);
}

TEST(SceneManager, NamesOutsideTheBuildListAreRefusedAndNeverTurnedIntoPaths) {
  TestWorld t(EngineScenes());
  ASSERT_TRUE(t.world->Boot());
  // A file name, a relative path, an absolute path and a name in the wrong case: "Second" fails
  // although "second" is accepted below, so the match is exact.
  for (std::string bad : {"first.json", "../engine/scenes/second", "/etc/passwd", "Second"}) {
    t.world->scenes().LoadScene(std::string_view(bad));
    EXPECT_FALSE(t.world->scenes().pendingLoad()) << bad;
    EXPECT_EQ(t.logLines().back(), "Scene '" + bad + "' couldn't be loaded because it has not been added to the build list");
  }
  t.world->scenes().LoadScene(std::string_view("second"));
  EXPECT_EQ(t.world->scenes().pendingLoad(), 1);
  t.world->scenes().LoadScene(7);
  EXPECT_EQ(t.world->scenes().pendingLoad(), 1) << "a bad index does not replace a good request";
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1);
}

TEST(SceneManager, ASceneThatFailsToLoadLeavesTheCurrentSceneRunning) {
  engine::BuildList broken = EngineScenes();
  // Index 1 stays in the build list and only its file is wrong, so the request is accepted and the
  // failure comes when the load is carried out. "Local" must still exist then, which means the old
  // scene may not be torn down before the new file has been found.
  broken.scenes[1].file = "missing.json";
  TestWorld u(broken);
  ASSERT_TRUE(u.world->Boot());
  u.world->scenes().LoadScene(1);
  u.Frames(1);
  EXPECT_EQ(u.world->scenes().activeBuildIndex(), 0);
  EXPECT_NE(u.world->Find("Local"), nullptr);
  EXPECT_EQ(u.logLines().back(), "Scene load failed: scenes/missing.json: no such scene file");
}

}  // namespace
