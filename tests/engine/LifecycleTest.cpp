// The life cycle of components: the order of Awake, OnEnable, Start, Update,
// OnDisable and OnDestroy on scene loads, activation and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probes.h"
#include "support/TestWorld.h"

using probes::Journal;
using testing_support::TestWorld;

namespace probes {
// Scenes below name this type in their JSON, as they do Closer; UsesMissing is only added from
// code and has no such line.
TRUCK_REGISTER(LifecycleProbe)
}

namespace {

// A in file order first with child C, then B inactive.
const char* kScene = R"({ "name": "lifecycle", "objects": [
  { "name": "A", "components": [ { "type": "LifecycleProbe" } ],
    "children": [ { "name": "C", "components": [ { "type": "LifecycleProbe" } ] } ] },
  { "name": "B", "active": false, "components": [ { "type": "LifecycleProbe" } ] } ] })";

// Hands over the journal and leaves it empty, so each expectation covers only the steps since the
// previous call. The journal is not part of the TestWorld, so a test empties it before the part it
// checks.
std::vector<std::string> Take() {
  std::vector<std::string> out;
  out.swap(Journal());
  return out;
}

using Steps = std::vector<std::string>;

TEST(Lifecycle, SceneLoadWakesActiveObjectsInFileOrderAndStartsThemBeforeTheirFirstUpdate) {
  TestWorld t;
  Journal().clear();
  t.Load(kScene);
  // B is inactive in the file and adds nothing. Each object finishes Awake and OnEnable before the
  // next one starts, parent before child.
  EXPECT_EQ(Take(), (Steps{"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
  t.Frames(1);
  // The starts of all objects come before the first update; they are not paired object by object.
  EXPECT_EQ(Take(), (Steps{"A.Start", "C.Start", "A.Update", "C.Update"}));
}

TEST(Lifecycle, FirstActivationAwakesLaterOnesOnlyEnableAndStartRunsOnce) {
  TestWorld t;
  t.Load(kScene);
  t.Frames(1);
  Take();
  auto& b = t.Object("B");
  b.SetActive(true);
  // Both steps happen inside SetActive, with no frame in between; Start waits for the next frame.
  EXPECT_EQ(Take(), (Steps{"B.Awake", "B.OnEnable"}));
  t.Frames(1);
  EXPECT_EQ(Take(), (Steps{"B.Start", "A.Update", "C.Update", "B.Update"}));
  b.SetActive(false);
  b.SetActive(true);
  t.Frames(1);
  // Going off and on between two frames is still heard as both steps, but brings no second Awake
  // or Start.
  EXPECT_EQ(Take(), (Steps{"B.OnDisable", "B.OnEnable", "A.Update", "C.Update", "B.Update"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesItsChildrenAndInactiveObjectsGetNoUpdates) {
  TestWorld t;
  t.Load(kScene);
  t.Frames(1);
  Take();
  t.Object("A").SetActive(false);
  EXPECT_FALSE(t.Object("C").activeInHierarchy());
  // C keeps its own flag while its parent is off, which is why switching A back on is enough to
  // enable C again.
  EXPECT_TRUE(t.Object("C").activeSelf());
  EXPECT_EQ(Take(), (Steps{"A.OnDisable", "C.OnDisable"}));
  t.Frames(2);
  EXPECT_TRUE(Take().empty());
  t.Object("A").SetActive(true);
  EXPECT_EQ(Take(), (Steps{"A.OnEnable", "C.OnEnable"}));
}

TEST(Lifecycle, ADisabledComponentIsAwokenButNeitherEnabledNorUpdated) {
  TestWorld t;
  Journal().clear();
  t.Load(R"({ "name": "s", "objects": [
    { "name": "D", "components": [ { "type": "LifecycleProbe", "enabled": false } ] } ] })");
  t.Frames(2);
  // Awake depends on the object being active, not on the component being enabled. Start is held
  // back until the component is first enabled.
  EXPECT_EQ(Take(), (Steps{"D.Awake"}));
  t.Get<probes::LifecycleProbe>("D").SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(Take(), (Steps{"D.OnEnable", "D.Start", "D.Update"}));
}

TEST(Lifecycle, DestroyedObjectsTestDeadAtOnceAndHearOnDisableThenOnDestroy) {
  TestWorld t;
  t.Load(kScene);
  t.Frames(1);
  Take();
  // Both references are taken before the destruction; the one to C's probe shows that it reaches
  // the components of children.
  engine::Ref<engine::GameObject> a = &t.Object("A");
  engine::Ref<probes::LifecycleProbe> childProbe = t.Object("C").GetComponent<probes::LifecycleProbe>();
  t.world->Destroy(*a);
  EXPECT_FALSE(a);
  EXPECT_FALSE(childProbe);
  // Heard before any frame runs: the whole family is disabled first, then destroyed.
  EXPECT_EQ(Take(), (Steps{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
  t.Frames(1);
  EXPECT_EQ(t.world->Find("A"), nullptr);
  EXPECT_EQ(t.world->Find("C"), nullptr);
  EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, NeverActivatedObjectsAreNotDestroyedNoisily) {
  TestWorld t;
  t.Load(kScene);
  // Drops the wake-up steps of A and C, so that anything left could only come from destroying B.
  Take();
  t.world->Destroy(t.Object("B"));
  EXPECT_TRUE(Take().empty());  // B was never awoken: no OnDisable, no OnDestroy
}

// A script that deactivates another object in its Awake, before that object's
// turn: the other object must never wake.
class Closer : public engine::Behaviour {
  TRUCK_COMPONENT(Closer)
 public:
  engine::Ref<engine::GameObject> target;
  // Menu stands before Panel in the file, so this runs while Panel is still waiting for its own
  // Awake.
  void Awake() override { target->SetActive(false); }
  static void Describe(engine::Schema<Closer>& s) { s.Field("target", &Closer::target); }
};
TRUCK_REGISTER(Closer)

TEST(Lifecycle, AnAwakeThatClosesALaterObjectKeepsItAsleep) {
  TestWorld t;
  Journal().clear();
  t.Load(R"({ "name": "s", "objects": [
    { "name": "Menu", "components": [ { "type": "Closer", "target": "Panel" } ] },
    { "name": "Panel", "components": [ { "type": "LifecycleProbe" } ] } ] })");
  t.Frames(1);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(t.Object("Panel").activeSelf());
}

// A missing scene reference throws; the engine logs it and the game goes on.
class UsesMissing : public engine::Behaviour {
  TRUCK_COMPONENT(UsesMissing)
 public:
  engine::Ref<engine::GameObject> panel;
  int updates = 0;
  void Update() override {
    // Counted before the line that throws, so the count shows that the script is called again in
    // the next frame.
    ++updates;
    panel->SetActive(true);
  }
};

TEST(Lifecycle, AMissingReferenceIsLoggedWithScriptAndObjectAndTheFrameGoesOn) {
  TestWorld t;
  t.Load(R"({ "name": "s", "objects": [ { "name": "Holder" } ] })");
  auto& broken = t.Object("Holder").AddComponent<UsesMissing>();
  // Added after the broken script on the same object, so its updates show that the error does not
  // cut the frame short.
  auto& probe = t.Object("Holder").AddComponent<probes::LifecycleProbe>();
  // Drops the Awake and OnEnable that adding the probe has already caused.
  Take();
  t.Frames(2);
  EXPECT_EQ(broken.updates, 2);
  EXPECT_EQ(t.logLines().front(), "Error in UsesMissing.Update (object \"Holder\"): reference not set");
  EXPECT_EQ(Take(), (Steps{"Holder.Start", "Holder.Update", "Holder.Update"}));
  (void)probe;
}


// A script whose OnDestroy leaves something behind: a new object at the root
// of its scene, a child of its own dying object, or components on that object
// (several, so that its list of components grows while the world walks it).
class LeavesDebris : public engine::Behaviour {
  TRUCK_COMPONENT(LeavesDebris)
 public:
  std::string leaves;
  void OnDestroy() override {
    engine::Scene& scene = gameObject().scene();
    if (leaves == "root") scene.CreateObject("Debris").AddComponent<probes::LifecycleProbe>();
    if (leaves == "child") scene.CreateObject("Debris", &gameObject()).AddComponent<probes::LifecycleProbe>();
    if (leaves == "components")
      for (int i = 0; i < 8; ++i) gameObject().AddComponent<probes::LifecycleProbe>();
  }
  static void Describe(engine::Schema<LeavesDebris>& s) { s.Field("leaves", &LeavesDebris::leaves); }
};
TRUCK_REGISTER(LeavesDebris)

struct DebrisCase {
  const char* leaves;
  bool byUnload;        // the scene unloads (else the object alone is destroyed)
  bool debrisSurvives;  // what it left behind lives on in the world
};

class DebrisOfADyingObject : public testing::TestWithParam<DebrisCase> {};

// Whatever ends up in a scene on its way out, or under an object on its way
// out, goes with it and leaves nothing in the component index; an object made
// at the root of a scene that plays on lives there as any other.
TEST_P(DebrisOfADyingObject, GoesWithWhatDiesAndLeavesTheIndexClean) {
  const DebrisCase& c = GetParam();
  TestWorld t;
  t.Load(std::string(R"({ "name": "site", "objects": [
    { "name": "Crane", "components": [ { "type": "LeavesDebris", "leaves": ")") + c.leaves + R"(" } ] } ] })");
  t.Frames(1);
  Journal().clear();
  if (c.byUnload)
    t.Load(R"({ "name": "next", "objects": [ { "name": "Yard" } ] })");
  else
    t.world->Destroy(t.Object("Crane"));
  t.Frames(2);
  std::vector<probes::LifecycleProbe*> probes = t.world->FindAll<probes::LifecycleProbe>();
  if (c.debrisSurvives) {
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->gameObject().name(), "Debris");
    EXPECT_NE(t.world->Find("Debris"), nullptr);
    EXPECT_EQ(Take(), (Steps{"Debris.Awake", "Debris.OnEnable", "Debris.Start", "Debris.Update", "Debris.Update"}));
  } else {
    EXPECT_TRUE(probes.empty());
    EXPECT_EQ(t.world->Find("Debris"), nullptr);
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(t.world->Find("Crane"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DebrisOfADyingObject,
                         testing::Values(DebrisCase{"root", true, false}, DebrisCase{"child", true, false},
                                         DebrisCase{"components", true, false}, DebrisCase{"root", false, true},
                                         DebrisCase{"child", false, false}, DebrisCase{"components", false, false}),
                         [](const testing::TestParamInfo<DebrisCase>& info) {
                           return std::string(info.param.byUnload ? "SceneUnloads" : "ObjectDestroyed") + "Leaving_" +
                                  info.param.leaves;
                         });

}  // namespace
