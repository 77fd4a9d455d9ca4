// The engine's scene links and object toggles, which the small test scenes
// build on: toggles skip targets that are gone and say so; links go through
// the build list only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/ObjectToggle.h"
#include "platform/engine/SceneLink.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

using testing::Contains;
using testing_support::TestWorld;

namespace {

TEST(ObjectToggle, SwitchesEveryTargetAndSkipsOnesThatAreGone) {
  TestWorld t;
  // The targets cover four cases: active, destroyed before use, inactive from the start, and never
  // set. The index in a log line is the position in this list, so "Doomed" is 1 and null is 3.
  t.Load(R"({ "name": "t", "objects": [
    { "name": "Panel" },
    { "name": "Doomed" },
    { "name": "Badge", "active": false },
    { "name": "Switch", "components": [ { "type": "ObjectToggle", "targets": ["Panel", "Doomed", "Badge", null] } ] } ] })");
  auto& toggle = t.Get<engine::ObjectToggle>("Switch");
  t.world->Destroy(t.Object("Doomed"));
  t.Frames(1);
  // Toggle flips each target's own state, so "Panel" goes off while "Badge" comes on; Show and
  // Hide below bring both to the same state. A target that is gone does not stop the ones after
  // it.
  toggle.Toggle();
  EXPECT_FALSE(t.Object("Panel").activeSelf());
  EXPECT_TRUE(t.Object("Badge").activeSelf());
  EXPECT_THAT(t.logLines(), Contains("ObjectToggle (object \"Switch\"): target 1 is not set"));
  EXPECT_THAT(t.logLines(), Contains("ObjectToggle (object \"Switch\"): target 3 is not set"));
  toggle.Show();
  EXPECT_TRUE(t.Object("Panel").activeSelf());
  EXPECT_TRUE(t.Object("Badge").activeSelf());
  toggle.Hide();
  EXPECT_FALSE(t.Object("Panel").activeSelf());
  EXPECT_FALSE(t.Object("Badge").activeSelf());
}

TEST(SceneLink, LoadsBuildListScenesAndRefusesOtherNames) {
  TestWorld t(testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/headless/scenes"));
  ASSERT_TRUE(t.world->Boot());
  auto& link = t.Get<engine::SceneLink>("Links");
  link.LoadNamed("../scenes/next.json");
  // Loads take effect at the end of a frame, so one must pass before an unchanged index proves the
  // refusal.
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 0);
  EXPECT_THAT(t.logLines(),
              Contains("Scene '../scenes/next.json' couldn't be loaded because it has not been added to the build list"));
  link.Load();  // its own scene: "next"
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1);
  // The link is looked up again because the earlier reference belonged to the scene that has just
  // been replaced.
  t.Get<engine::SceneLink>("Links").LoadIndex(0);
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 0);
}

}  // namespace
