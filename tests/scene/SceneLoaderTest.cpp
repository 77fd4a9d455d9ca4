// The scene loader: what a good scene builds, and the message each kind of
// broken scene gives (file, object, component, field, what was expected).

#include <gtest/gtest.h>

#include "platform/engine/Ui.h"
#include "app/SceneCheck.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

using testing_support::TestWorld;

namespace {

// Has a reference to an object, one to a component type and a list of references, plus one method
// with an int argument and one without. level and clicks are not in the schema, so a scene cannot
// set them; they change only through Pick and Click.
class RefHolder : public engine::Behaviour {
  TRUCK_COMPONENT(RefHolder)
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Text> label;
  std::vector<engine::Ref<engine::GameObject>> targets;
  int level = -1;
  int clicks = 0;
  void Pick(int l) { level = l; }
  void Click() { ++clicks; }
  static void Describe(engine::Schema<RefHolder>& s) {
    s.Field("target", &RefHolder::target)
        .Field("label", &RefHolder::label)
        .Field("targets", &RefHolder::targets)
        .Method("Pick", &RefHolder::Pick)
        .Method("Click", &RefHolder::Click);
  }
};
TRUCK_REGISTER(RefHolder)

std::vector<std::string> ErrorsOf(const std::string& json) {
  // Each call gets a world of its own, so nothing one broken scene leaves behind can reach the
  // next.
  TestWorld t;
  // "test.json" is only the name that messages begin with, as the text itself is passed in.
  // Template paths such as "scene/templates/panel.json" are looked up below TRUCK_TEST_DIR.
  engine::SceneLoad loaded = engine::LoadSceneText(*t.world, TRUCK_TEST_DIR, "test.json", json);
  return loaded ? engine::SceneErrors{} : loaded.error();
}

// One row of the table: what becomes the test's name, and error is the whole message, compared
// exactly, so a change of wording in the loader has to be made here as well.
struct BrokenScene {
  const char* what;
  const char* json;
  const char* error;
};

class BrokenScenes : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenScenes, AreRefusedWithAMessageThatSaysWhereAndWhat) {
  auto errors = ErrorsOf(GetParam().json);
  // Exactly one error is asked for, so a fault must not bring on further messages about the same
  // spot. Stopping here also keeps errors[0] below from being read on an empty list.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
  EXPECT_EQ(errors[0], GetParam().error);
}

// Each scene has a single fault. The bad JSON is 44 characters long, trailing space included, so
// the missing ']' is reported at byte 45, one past the end. List positions count from 0: in ["A",
// 3] the 3 is "targets"[1]. The cycle is told at the object in cycle_b.json that asks for
// cycle_a.json again, with the files that led there in brackets, while a missing template
// parameter is told at the object that uses the template.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenScene{"bad JSON", R"({ "name": "x", "objects": [ { "name": "A" } )",
                    "test.json: invalid JSON at byte 45: parse error at line 1, column 45: syntax error while "
                    "parsing array - unexpected end of input; expected ']'"},
        BrokenScene{"unknown component", R"({ "objects": [ { "name": "A", "components": [ { "type": "Imagee" } ] } ] })",
                    "test.json: object \"A\": unknown component \"Imagee\""},
        BrokenScene{"unknown field",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "Image", "colour": "#ffffff" } ] } ] })",
                    "test.json: object \"A\", Image: unknown field \"colour\" (fields: color, fillAmount, "
                    "blocksTouches, picture)"},
        BrokenScene{"wrong type",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "Image", "fillAmount": "half" } ] } ] })",
                    "test.json: object \"A\", Image, field \"fillAmount\": expected a number, got a string"},
        BrokenScene{"dangling reference",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "RefHolder", "target": "Nowhere" } ] } ] })",
                    "test.json: object \"A\", RefHolder, field \"target\": no object \"Nowhere\" in the scene"},
        BrokenScene{"reference to an object without the component",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "RefHolder", "label": "A" } ] } ] })",
                    "test.json: object \"A\", RefHolder, field \"label\": object \"A\" has no Text"},
        BrokenScene{"bad list element",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "RefHolder", "targets": ["A", 3] } ] } ] })",
                    "test.json: object \"A\", RefHolder, field \"targets\"[1]: expected an object name or path, got an "
                    "integer"},
        BrokenScene{"unknown method",
                    R"({ "objects": [ { "name": "M", "components": [ { "type": "RefHolder" } ] },
                       { "name": "LvlButton4", "components": [ { "type": "Button",
                         "onClick": { "target": "M", "method": "TruckLvlparkng" } } ] } ] })",
                    "test.json: object \"LvlButton4\", Button, field \"onClick\": method \"TruckLvlparkng\" is not a "
                    "method of RefHolder"},
        BrokenScene{"argument of the wrong kind",
                    R"({ "objects": [ { "name": "M", "components": [ { "type": "RefHolder" } ] },
                       { "name": "B", "components": [ { "type": "Button",
                         "onClick": { "target": "M", "method": "Pick", "arg": "four" } } ] } ] })",
                    "test.json: object \"B\", Button, field \"onClick\": method \"Pick\" of RefHolder takes an int "
                    "argument, got a string"},
        BrokenScene{"ambiguous name",
                    R"({ "objects": [ { "name": "A", "components": [ { "type": "RefHolder", "target": "Twin" } ] },
                       { "name": "Twin" }, { "name": "Twin" } ] })",
                    "test.json: object \"A\", RefHolder, field \"target\": object name \"Twin\" is not unique (2 "
                    "objects); use a path"},
        BrokenScene{"object without a name", R"({ "objects": [ { "tag": "Player" } ] })",
                    "test.json: every object needs a \"name\": a non-empty string without '/'"},
        BrokenScene{"template cycle", R"({ "objects": [ { "name": "Top", "template": "scene/templates/cycle_a.json" } ] })",
                    "tests/scene/templates/cycle_b.json (from tests/scene/templates/cycle_a.json (from test.json)): "
                    "object \"Deeper\": template cycle: tests/scene/templates/cycle_a.json -> "
                    "tests/scene/templates/cycle_b.json -> tests/scene/templates/cycle_a.json"},
        BrokenScene{"template outside the scene folder",
                    R"({ "objects": [ { "name": "Top", "template": "../../etc/passwd" } ] })",
                    "test.json: object \"Top\": \"template\": expected a path inside the scene folder, got "
                    "\"../../etc/passwd\""},
        BrokenScene{"template parameter not given",
                    R"({ "objects": [ { "name": "P", "template": "scene/templates/panel.json", "params": { "MANAGER": "M" } } ] })",
                    "test.json: object \"P\": tests/scene/templates/panel.json: template parameter \"METHOD\" is not "
                    "given"},
        BrokenScene{"placement of the wrong shape", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
                    "test.json: object \"A\": \"position\": expected [x, y, z], got [1,2]"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "bad JSON" becomes
      // "bad_JSON". Two labels that differ only in such replaced characters would end up with the
      // same name.
      std::string name = info.param.what;
      // isalnum is undefined for negative values other than EOF, and a plain char can be negative,
      // hence the cast.
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(SceneLoader, ReportsEveryErrorOfAScene) {
  auto errors = ErrorsOf(R"({ "objects": [
    { "name": "A", "components": [ { "type": "Image", "fillAmount": true, "color": "red" } ] },
    { "name": "B", "components": [ { "type": "Nope" } ] } ] })");
  // Two errors come from A's Image, a boolean for fillAmount and "red" for color, and one from B's
  // unknown component. Neither the first bad field nor the first bad object ends the check.
  EXPECT_EQ(errors.size(), 3u);
}

TEST(SceneLoader, BuildsTemplatesWithParamsRelativeReferencesAndBindings) {
  TestWorld t;
  // Manager names an object that is created further down, inside a template, so its references can
  // be resolved only once everything has been built. The two panels use the same template; the
  // second leaves out LABEL, which is allowed, unlike METHOD in the table above.
  t.Load(R"({ "name": "s", "objects": [
    { "name": "Manager", "components": [ { "type": "RefHolder", "targets": ["Canvas/PausePanel/Title", "Manager"] } ] },
    { "name": "Canvas", "children": [
      { "name": "PausePanel", "template": "scene/templates/panel.json", "active": false,
        "params": { "MANAGER": "Manager", "METHOD": "Click", "LABEL": "Paused" } },
      { "name": "FailPanel", "template": "scene/templates/panel.json",
        "params": { "MANAGER": "Manager", "METHOD": "Click" } } ] } ] })");
  auto& pause = t.Object("Canvas/PausePanel");
  EXPECT_FALSE(pause.activeSelf());
  EXPECT_EQ(t.Object("Canvas/PausePanel/Title").GetComponent<engine::Text>()->text, "Paused menu");
  // Without LABEL the text reads "Pause menu", where "Paused" gave "Paused menu": the template has
  // a default for this parameter.
  EXPECT_EQ(t.Object("Canvas/FailPanel/Title").GetComponent<engine::Text>()->text, "Pause menu");
  // Both panels hold a Title, so the bare name would be ambiguous. The Holder in FailPanel has to
  // find the one in its own panel, first as an object and then as the Text on it.
  auto* holder = t.Object("Canvas/FailPanel/Holder").GetComponent<RefHolder>();
  EXPECT_EQ(holder->target.get(), &t.Object("Canvas/FailPanel/Title"));
  EXPECT_EQ(&holder->label->gameObject(), &t.Object("Canvas/FailPanel/Title"));
  auto& manager = t.Get<RefHolder>("Manager");
  ASSERT_EQ(manager.targets.size(), 2u);
  EXPECT_EQ(manager.targets[0].get(), &t.Object("Canvas/PausePanel/Title"));
  EXPECT_TRUE(t.Object("Canvas/FailPanel/Close").GetComponent<engine::Button>()->Click());
  // A button below an inactive object refuses the click and does not call its binding. That is why
  // clicks is 1 in the end, although two buttons bound to Manager's Click were tried.
  EXPECT_FALSE(t.Object("Canvas/PausePanel/Close").GetComponent<engine::Button>()->Click()) << "inactive panel";
  EXPECT_EQ(manager.clicks, 1);
}

// sign.json starts from post.json; a use may add children and replace keys.
TEST(SceneLoader, UsesOfATemplateWithTheSameParamsAreBuiltApartAndKeepWhatEachAdds) {
  TestWorld t;
  // S1 and S2 pass the same parameters and differ in what each use adds: a child for S1, the
  // active flag for S2. S3 leaves out TEXT and gives HEIGHT, so the defaults can be seen beside
  // given values.
  t.Load(R"({ "objects": [
    { "name": "S1", "template": "scene/templates/sign.json", "params": { "TEXT": "Slow" },
      "children": [ { "name": "Extra" } ] },
    { "name": "S2", "template": "scene/templates/sign.json", "params": { "TEXT": "Slow" }, "active": false },
    { "name": "S3", "template": "scene/templates/sign.json", "params": { "HEIGHT": 5 } } ] })");
  auto names = [&](const char* path) {
    std::vector<std::string> out;
    for (engine::GameObject* child : t.Object(path).children()) out.push_back(child->name());
    return out;
  };
  // The innermost template's children first, then the chain's, then the use's own.
  EXPECT_EQ(names("S1"), (std::vector<std::string>{"Pole", "Label", "Extra"}));
  EXPECT_EQ(names("S2"), (std::vector<std::string>{"Pole", "Label"}));
  // Equal parameters must still give separate objects. Were anything shared between the two uses,
  // S1's extra child or S2's active flag could show up in the other.
  EXPECT_NE(&t.Object("S1/Label"), &t.Object("S2/Label"));
  EXPECT_TRUE(t.Object("S1").activeSelf());
  EXPECT_FALSE(t.Object("S2").activeSelf());
  EXPECT_EQ(t.Object("S2/Label").GetComponent<engine::Text>()->text, "Slow");
  EXPECT_EQ(t.Object("S2/Pole").GetComponent<engine::Text>()->text, "pole Slow") << "params handed down the chain";
  // S3 gave no TEXT, so "Stop" is the template's default. In the same way S1 stands at the default
  // height of 2, while S3's HEIGHT of 5 arrives in its position as a number.
  EXPECT_EQ(t.Object("S3/Label").GetComponent<engine::Text>()->text, "Stop");
  EXPECT_FLOAT_EQ(t.Object("S1").transform().localPosition().y, 2);
  EXPECT_FLOAT_EQ(t.Object("S3").transform().localPosition().y, 5);
}

TEST(SceneLoader, FlatEntriesWithParentsKeepTheirPlacementRelativeToTheParent) {
  TestWorld t;
  t.Load(R"({ "objects": [
    { "name": "Child", "parent": "Root", "position": [1, 0, 0] },
    { "name": "Root", "position": [10, 0, 0], "rotation": [0, 90, 0] } ] })");
  // position() is the place in the world, worked out through the parent: Root's (10, 0, 0) plus
  // the child's (1, 0, 0) turned by 90 degrees, which is (0, 0, -1), gives (10, 0, -1). Had the
  // entry been taken as a world position, x would be 1. Child is also listed before Root, so the
  // parent's name has to be resolved after both exist.
  engine::Vec3 p = t.Object("Child").transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, -1, 1e-4);  // +x of a root turned 90 degrees points to -z
  EXPECT_EQ(t.Object("Root").children().size(), 1u);
}

TEST(SceneLoader, ShippedScenesAllLoad) {
  // Every message becomes a failure of its own and the loop goes on, so one run shows all that is
  // wrong in the shipped scenes.
  for (const std::string& e : app::CheckScenes(testing_support::ShippedBuildList())) ADD_FAILURE() << e;
}

}  // namespace
