// Look-ups of components by class: base classes find their derived classes,
// results come in load order (surviving objects first, then the scene in file
// order), and the index follows activation, destruction, additions and scene
// loads. The frame calls every component whose class has a step of its own,
// inherited or not, and none that has not, as its class declares them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineScenes.h"
#include "Probes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

using probes::EngineScenes;
using probes::Journal;
using testing_support::TestWorld;

namespace {

// Something a class may be besides a component.
class Loadable {
 public:
  virtual ~Loadable() = default;
};

// A small family of scripts: Lorry inherits Vehicle's Update, Van adds an
// interface, Marker has no Update at all.
class Vehicle : public engine::Behaviour {
 public:
  void Update() override { Journal().push_back(gameObject().name()); }
};
class Lorry : public Vehicle {
  TRUCK_COMPONENT(Lorry)
};
class Van : public Vehicle, public Loadable {
  TRUCK_COMPONENT(Van)
};
class Marker : public engine::Behaviour {
  TRUCK_COMPONENT(Marker)
};
TRUCK_REGISTER(Lorry)
TRUCK_REGISTER(Van)
TRUCK_REGISTER(Marker)

// Lorries and vans interleaved with other classes; "Parked" is inactive.
const char* kYard = R"({ "name": "yard", "objects": [
  { "name": "Lorry1", "components": [ { "type": "Lorry" }, { "type": "BoxCollider" } ] },
  { "name": "Sign", "components": [ { "type": "MeshRenderer" }, { "type": "Marker" } ] },
  { "name": "Van1", "components": [ { "type": "Van" } ] },
  { "name": "Parked", "active": false,
    "components": [ { "type": "Lorry" }, { "type": "BoxCollider", "isTrigger": true } ] },
  { "name": "Lorry2", "components": [ { "type": "Lorry" } ] } ] })";

using Strings = std::vector<std::string>;

template <class T>
std::vector<std::string> NamesOf(const std::vector<T*>& found) {
  std::vector<std::string> names;
  for (const T* c : found) names.push_back(dynamic_cast<const engine::Component&>(*c).gameObject().name());
  return names;
}
template <class T>
std::vector<std::string> Names(const engine::World& world) {
  return NamesOf(world.FindAll<T>());
}
template <class T>
std::vector<std::string> NamesVisited(const engine::World& world) {
  std::vector<std::string> names;
  world.ForEachComponent<T>([&](const T& c) { names.push_back(c.gameObject().name()); });
  return names;
}


TEST(ComponentIndex, BaseClassesFindEveryDerivedClassMergedInLoadOrder) {
  TestWorld t;
  t.Load(kYard);
  const engine::World& w = *t.world;
  EXPECT_EQ(Names<Vehicle>(w), (Strings{"Lorry1", "Van1", "Parked", "Lorry2"}));
  EXPECT_EQ(Names<Lorry>(w), (Strings{"Lorry1", "Parked", "Lorry2"}));
  EXPECT_EQ(Names<engine::Behaviour>(w), (Strings{"Lorry1", "Sign", "Van1", "Parked", "Lorry2"}));
  EXPECT_EQ(Names<engine::Collider>(w), (Strings{"Lorry1", "Parked"}));
  EXPECT_EQ(Names<engine::Component>(w), (Strings{"Lorry1", "Lorry1", "Sign", "Sign", "Van1", "Parked", "Parked", "Lorry2"}));
  EXPECT_EQ(Names<Loadable>(w), (Strings{"Van1"}));
  EXPECT_TRUE(w.FindAll<engine::Camera>().empty());
  // The walk without a list and the look-up by the name scenes use agree.
  EXPECT_EQ(NamesVisited<Vehicle>(w), Names<Vehicle>(w));
  EXPECT_EQ(NamesVisited<engine::Component>(w), Names<engine::Component>(w));
  EXPECT_EQ(NamesOf(w.FindAllByType("Lorry")), Names<Lorry>(w));
  EXPECT_EQ(NamesOf(w.FindAllByType("BoxCollider")), Names<engine::Collider>(w));
  EXPECT_TRUE(w.FindAllByType("Vehicle").empty()) << "no component is known to scenes as a Vehicle";
  // The first that qualifies, in load order, across classes.
  auto inactive = [](const Vehicle& v) { return !v.isActiveAndEnabled(); };
  ASSERT_NE(w.FindFirst<Vehicle>(inactive), nullptr);
  EXPECT_EQ(w.FindFirst<Vehicle>(inactive)->gameObject().name(), "Parked");
  EXPECT_EQ(w.FindFirst<engine::Behaviour>()->gameObject().name(), "Lorry1");
  EXPECT_EQ(w.FindFirst<Van>([](const Van&) { return false; }), nullptr);
}

TEST(ComponentIndex, FollowsActivationDestructionAndAdditions) {
  TestWorld t;
  t.Load(kYard);
  t.Frames(1);
  // Activation does not change what is found: inactive components count.
  t.Object("Lorry1").SetActive(false);
  t.Object("Parked").SetActive(true);
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Lorry1", "Van1", "Parked", "Lorry2"}));
  // Destroyed components and objects are gone at once, not at the frame's end.
  t.world->Destroy(t.Get<Van>("Van1"));
  t.world->Destroy(t.Object("Lorry2"));
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Lorry1", "Parked"}));
  EXPECT_TRUE(t.world->FindAllByType("Van").empty());
  EXPECT_EQ(Names<engine::Behaviour>(*t.world), (Strings{"Lorry1", "Sign", "Parked"}));
  t.Frames(1);
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Lorry1", "Parked"}));
  // Added components come last, whatever object they are on.
  t.Object("Sign").AddComponent<Van>();
  t.Object("Lorry1").AddComponent<Lorry>();
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Lorry1", "Parked", "Sign", "Lorry1"}));
  EXPECT_EQ(Names<Loadable>(*t.world), (Strings{"Sign"}));
  t.Frames(1);
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Lorry1", "Parked", "Sign", "Lorry1"}));
}

TEST(ComponentIndex, AWalkPassesOverWhatItsVisitsDestroyAndLeavesOutWhatTheyAdd) {
  for (bool merged : {false, true}) {
    SCOPED_TRACE(merged ? "a walk over several classes" : "a walk over one class");
    TestWorld t;
    t.Load(kYard);
    t.Frames(1);
    Strings visited;
    auto visit = [&](engine::Behaviour& b) {
      if (visited.empty()) {
        t.world->Destroy(t.Object("Parked"));
        t.Object("Lorry1").AddComponent<Lorry>();
      }
      visited.push_back(b.gameObject().name());
    };
    if (merged)
      t.world->ForEachComponent<engine::Behaviour>(visit);
    else
      t.world->ForEachComponent<Lorry>(visit);
    EXPECT_EQ(visited, merged ? (Strings{"Lorry1", "Sign", "Van1", "Lorry2"}) : (Strings{"Lorry1", "Lorry2"}));
    EXPECT_EQ(Names<Lorry>(*t.world), (Strings{"Lorry1", "Lorry2", "Lorry1"})) << "the added lorry counts from now on";
  }
}

TEST(ComponentIndex, AClassFirstAskedForWhileItHasNoComponentsIsFoundWhenOneComes) {
  TestWorld t;
  t.Load(kYard);
  for (const char* name : {"Lorry1", "Parked", "Lorry2"}) t.world->Destroy(*t.Object(name).GetComponent<Lorry>());
  t.Frames(1);  // the lorries' place in the index is cleared
  // First questions about lorries in this world, while there are none.
  EXPECT_TRUE(t.world->FindAll<Lorry>().empty());
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Van1"}));
  t.Object("Sign").AddComponent<Lorry>();
  EXPECT_EQ(Names<Lorry>(*t.world), (Strings{"Sign"}));
  EXPECT_EQ(Names<Vehicle>(*t.world), (Strings{"Van1", "Sign"}));
  EXPECT_EQ(NamesOf(t.world->FindAllByType("Lorry")), (Strings{"Sign"}));
}

// The first scene's "Keeper" survives every load (DontDestroyOnLoad in its
// Awake); "Local" and the second scene's "Arrival" do not.
TEST(ComponentIndex, AfterSceneLoadsSurvivorsComeFirstThenTheNewSceneInFileOrder) {
  TestWorld t(EngineScenes());
  ASSERT_TRUE(t.world->Boot());
  using probes::LifecycleProbe;
  EXPECT_EQ(Names<LifecycleProbe>(*t.world), (Strings{"Keeper", "Local"}));
  LifecycleProbe* keeper = &t.Get<LifecycleProbe>("Keeper");
  t.world->scenes().LoadScene(1);
  t.Frames(1);
  EXPECT_EQ(Names<LifecycleProbe>(*t.world), (Strings{"Keeper", "Arrival"}));
  t.world->scenes().LoadScene(0);
  t.Frames(1);
  // The first keeper, then the new scene's objects (its own keeper has just
  // joined the survivors, after the first).
  auto probes = t.world->FindAll<LifecycleProbe>();
  EXPECT_EQ(NamesOf(probes), (Strings{"Keeper", "Keeper", "Local"}));
  EXPECT_EQ(probes[0], keeper);
  EXPECT_EQ(NamesOf(t.world->FindAllByType("LifecycleProbe")), NamesOf(probes));
  EXPECT_EQ(t.world->FindAll<engine::Behaviour>().size(), 5u) << "three probes and two keepers";
}

// Frame steps: only classes with a step of their own are called, each in load
// order within the step.
TEST(ComponentIndex, UpdateReachesEveryClassThatHasOneInheritedOrNotInLoadOrder) {
  TestWorld t;
  t.Load(kYard);
  t.Frames(1);
  Journal().clear();
  t.Frames(2);
  EXPECT_EQ(Journal(), (Strings{"Lorry1", "Van1", "Lorry2", "Lorry1", "Van1", "Lorry2"}));
  // An object activated later and components added later get theirs too.
  t.Object("Parked").SetActive(true);
  t.Object("Sign").AddComponent<Lorry>();
  t.Frames(1);
  Journal().clear();
  t.Frames(1);
  EXPECT_EQ(Journal(), (Strings{"Lorry1", "Van1", "Parked", "Lorry2", "Sign"}));
}

// Two classes under one name: the one without an Update leaving the step must
// not take the other with it.
class Quiet : public engine::Behaviour {};
class Ticking : public engine::Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(ComponentIndex, AClassLeavingTheUpdateStepTakesNoOtherClassOfTheSameNameWithIt) {
  TestWorld t;
  t.Load(R"({ "name": "twins", "objects": [ { "name": "A" }, { "name": "B" } ] })");
  t.Object("A").Attach(std::make_unique<Quiet>(), "Twin");
  auto ticking = std::make_unique<Ticking>();
  Ticking& counter = *ticking;
  t.Object("B").Attach(std::move(ticking), "Twin");
  t.Frames(5);
  EXPECT_EQ(counter.updates, 5);
  t.Object("A").Attach(std::make_unique<Ticking>(), "Twin");
  t.Frames(1);
  EXPECT_EQ(counter.updates, 6);
  EXPECT_EQ(t.world->FindAllByType("Twin").size(), 3u);
}

// An override that calls the step it overrides keeps its class in that step,
// every frame, for
// the component the scene built and for one added in code after the first
// frames. "Steady" counts the same steps without calling the base.
class Indicator : public engine::Behaviour {
  TRUCK_COMPONENT(Indicator)
 public:
  int fixedUpdates = 0, updates = 0, lateUpdates = 0;
  void FixedUpdate() override {
    engine::Component::FixedUpdate();
    ++fixedUpdates;
  }
  void Update() override {
    engine::Behaviour::Update();
    ++updates;
  }
  void LateUpdate() override {
    ++lateUpdates;
    engine::Behaviour::LateUpdate();
  }
};
class Steady : public engine::Behaviour {
  TRUCK_COMPONENT(Steady)
 public:
  int fixedUpdates = 0, updates = 0, lateUpdates = 0;
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
TRUCK_REGISTER(Indicator)
TRUCK_REGISTER(Steady)

TEST(ComponentIndex, AnOverrideThatCallsTheBaseStepKeepsItsClassInThatStep) {
  TestWorld t;
  t.Load(R"({ "name": "lane", "objects": [
    { "name": "Left", "components": [ { "type": "Indicator" }, { "type": "Steady" } ] },
    { "name": "Right" } ] })");
  t.Frames(3);
  Indicator& right = t.Object("Right").AddComponent<Indicator>();
  Steady& rightSteady = t.Object("Right").AddComponent<Steady>();
  t.Frames(4);
  const Indicator& left = t.Get<Indicator>("Left");
  const Steady& leftSteady = t.Get<Steady>("Left");
  EXPECT_EQ(left.updates, 7);
  EXPECT_EQ(left.lateUpdates, 7);
  EXPECT_EQ(right.updates, 4);
  EXPECT_EQ(right.lateUpdates, 4);
  EXPECT_EQ(left.fixedUpdates, leftSteady.fixedUpdates);
  EXPECT_EQ(right.fixedUpdates, rightSteady.fixedUpdates);
  EXPECT_GT(left.fixedUpdates, right.fixedUpdates) << "seven frames of fixed steps against four";
}

// A class's steps are those it or a base below Component declares, the same
// whether read from the class or from what the registry keeps of it.
TEST(ComponentIndex, AClassHasTheStepsItOrItsBasesDeclare) {
  using engine::FrameSteps;
  struct Case {
    const char* name;
    FrameSteps ofClass;
    FrameSteps expected;
  };
  const Case cases[] = {
      {"Marker", engine::FrameStepsOf<Marker>(), {}},
      {"Lorry", engine::FrameStepsOf<Lorry>(), {.update = true}},
      {"Van", engine::FrameStepsOf<Van>(), {.update = true}},
      {"Indicator", engine::FrameStepsOf<Indicator>(), {true, true, true}},
      {"Steady", engine::FrameStepsOf<Steady>(), {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ofClass, c.expected);
    const engine::ComponentInfo* info = engine::ComponentRegistry::Instance().Find(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->steps, c.expected);
  }
}

// A component attached through a pointer to a base class would take the
// base's steps, not its own: refused.
TEST(ComponentIndex, AComponentAttachedThroughABaseClassIsRefused) {
  TestWorld t;
  t.Load(R"({ "name": "twins", "objects": [ { "name": "A" } ] })");
  std::unique_ptr<engine::Behaviour> asBehaviour = std::make_unique<Ticking>();
  EXPECT_THROW(t.Object("A").Attach(std::move(asBehaviour), "Twin"), std::logic_error);
  EXPECT_TRUE(t.world->FindAllByType("Twin").empty());
}

// Every shipped scene, just loaded: each look-up agrees with a cast of every
// component of the scene's objects in file order (scripts add no components
// as they wake), surviving objects included in the count.
template <class T>
void ExpectAgreesWithACastOfEveryComponent(const engine::World& world, const char* className) {
  SCOPED_TRACE(className);
  std::vector<const T*> scene, everywhere;
  for (const engine::Scene* s : {&world.survivors(), &world.activeScene()})
    for (auto& object : s->objects())
      for (auto& component : object->components())
        if (auto* t = dynamic_cast<const T*>(component.get()); t && component->alive()) {
          everywhere.push_back(t);
          if (s == &world.activeScene()) scene.push_back(t);
        }
  std::vector<const T*> found;
  for (const T* t : world.FindAll<T>())
    if (&t->gameObject().scene() == &world.activeScene()) found.push_back(t);
  EXPECT_EQ(found, scene);
  EXPECT_EQ(world.FindAll<T>().size(), everywhere.size());
}

TEST(ComponentIndex, ShippedScenesLookUpsAgreeWithACastOfEveryComponent) {
  engine::BuildList shipped = testing_support::ShippedBuildList();
  for (int index = 0; index < int(shipped.scenes.size()); ++index) {
    SCOPED_TRACE(shipped.scenes[size_t(index)].name);
    TestWorld t(shipped);
    ASSERT_TRUE(t.world->scenes().LoadNow(index));
    const engine::World& w = *t.world;
    ExpectAgreesWithACastOfEveryComponent<engine::Component>(w, "Component");
    ExpectAgreesWithACastOfEveryComponent<engine::Behaviour>(w, "Behaviour");
    ExpectAgreesWithACastOfEveryComponent<engine::Collider>(w, "Collider");
    ExpectAgreesWithACastOfEveryComponent<engine::MeshRenderer>(w, "MeshRenderer");
    ExpectAgreesWithACastOfEveryComponent<engine::Camera>(w, "Camera");
    ExpectAgreesWithACastOfEveryComponent<engine::Button>(w, "Button");
  }
}

}  // namespace
