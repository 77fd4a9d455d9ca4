// Template expansion on its own: from a scene's JSON to the draft of its
// objects, read through the layers of their templates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/ErrorContext.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TemplateExpander.h"
#include "support/ScratchDir.h"

namespace {

using engine::ObjectDraft;
using engine::SceneDraft;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

// Runs one expansion per Draft call, on template files written by Template beforehand. The members
// stand in the order they depend on each other: folder_ is built from the path of scratch_, and is
// destroyed before it.
class Expansion : public ::testing::Test {
 protected:
  Expansion() : folder_(scratch_.path() / "scenes") {}

  void Template(const std::string& name, const std::string& text) { scratch_.File("scenes/" + name, text); }

  // The draft of `text`, read as scenes/s.json; its errors in errors_.
  SceneDraft Draft(const std::string& text) {
    // Text that is not JSON is a mistake in the test itself, so it throws instead of ending up
    // among the errors under test.
    auto parsed = engine::SceneReader::ParseJson(text);
    if (!parsed) throw std::runtime_error(parsed.error());
    // The draft's fields can point into this JSON, so it has to be held by the fixture and outlive
    // the draft. A second Draft call in the same test replaces it, and a draft from the first call
    // must not be read after that.
    root_ = std::move(*parsed);
    engine::ErrorContext context("scenes/s.json");
    SceneDraft draft = engine::TemplateExpander::Expand(root_, folder_, context);
    errors_ = context.TakeErrors();
    return draft;
  }

  // The fields of all components lie in one list of the draft, and a component knows only its own
  // stretch of it. Values are written as JSON, so text keeps its quotes: color="blue", but
  // wheels=6.
  std::vector<std::string> FieldsOf(const SceneDraft& draft, const engine::ComponentDraft& component) {
    std::vector<std::string> fields;
    for (size_t i = 0; i < component.fieldCount; ++i) {
      const engine::FieldDraft& field = draft.fields[component.firstField + i];
      fields.push_back(std::string(field.key) + "=" + field.value->dump());
    }
    return fields;
  }

  // Gives the object the folder itself keeps, so that addresses can be compared with those in a
  // draft. The result is used unchecked: the name has to be one of a template that can be read.
  const json& TemplateObject(const std::string& name) { return (*folder_.Template(json(name)))->object(); }

  testsupport::ScratchDir scratch_{"truckgame-expand"};
  engine::SceneFolder folder_;
  json root_;
  std::vector<std::string> errors_;
};

std::vector<std::string> TypesOf(const ObjectDraft& object) {
  std::vector<std::string> types;
  for (auto& c : object.components) types.emplace_back(c.type);
  return types;
}

// Names of one level only; the children of these objects are not visited.
std::vector<std::string> NamesOf(const std::vector<ObjectDraft>& objects) {
  std::vector<std::string> names;
  for (auto& o : objects) names.emplace_back(o.name);
  return names;
}

// outer.json starts from inner.json; the entry starts from outer.json.
TEST_F(Expansion, AnEntryIsReadOverItsTemplatesKeyByKey) {
  // Each key is set in a different choice of layers, so the result shows which one it came from:
  // "tag" and "active" are in this file only, "position" in both templates, "name" in all three
  // layers.
  Template("inner.json", R"({ "name": "Inner", "tag": "Deep", "position": [1, 1, 1], "active": false, "shade": 1,
    "components": [ { "type": "A" } ], "children": [ { "name": "FromInner" } ] })");
  Template("outer.json", R"({ "name": "Outer", "template": "inner.json", "position": [2, 2, 2], "shade": 2,
    "components": [ { "type": "B" } ], "children": [ { "name": "FromOuter" } ] })");
  SceneDraft draft = Draft(R"({ "name": "s", "objects": [ { "name": "Top", "template": "outer.json", "colour": 3,
    "components": [ { "type": "C" } ], "children": [ { "name": "Own" } ] } ] })");
  ASSERT_EQ(draft.objects.size(), 1u);
  const ObjectDraft& top = draft.objects[0];
  EXPECT_EQ(top.name, "Top");
  EXPECT_EQ(top.tag, "Deep");
  EXPECT_EQ(top.active, false);
  ASSERT_TRUE(top.position);
  // The entry has no position, so the nearest layer that has one decides: outer.json with 2, not
  // inner.json with 1.
  EXPECT_FLOAT_EQ(top.position->x, 2);
  // The object is named after its innermost template, followed by the way back to the scene.
  EXPECT_EQ(top.file, "scenes/inner.json (from scenes/outer.json (from scenes/s.json))");
  // Lists are joined, not replaced as single values are, and the innermost template's items come
  // first.
  EXPECT_THAT(TypesOf(top), ElementsAre("A", "B", "C"));
  EXPECT_THAT(NamesOf(top.children), ElementsAre("FromInner", "FromOuter", "Own"));
  // Top and its three children, one from each layer.
  EXPECT_EQ(draft.objectCount, 4u);
  EXPECT_EQ(draft.name, "s");
  // An unknown key is told once, in the order of the names, whichever layers have it.
  EXPECT_THAT(errors_, ElementsAre("scenes/inner.json (from scenes/outer.json (from scenes/s.json)): object \"Top\": "
                                   "unknown key \"colour\"",
                                   "scenes/inner.json (from scenes/outer.json (from scenes/s.json)): object \"Top\": "
                                   "unknown key \"shade\""));
}

// A use fills in only what holds a placeholder: the rest is read where the
// folder keeps the template, and a whole placeholder is the given value itself.
TEST_F(Expansion, ValuesAreReadWhereTheyAreAndOnlyPlaceholdersAreFilledIn) {
  // Three kinds of value side by side: text with a placeholder in it, text without one, and a
  // placeholder that is the whole value.
  Template("sign.json", R"({ "name": "Sign", "params": { "LABEL": "Stop" },
    "components": [ { "type": "Text", "text": "${LABEL} here", "color": "#ffffff", "size": "${SIZE}" } ] })");
  SceneDraft draft = Draft(R"({ "objects": [ { "name": "S", "template": "sign.json",
    "params": { "SIZE": [3, 4] } } ] })");
  ASSERT_THAT(errors_, IsEmpty());
  const engine::ComponentDraft& text = draft.objects[0].components[0];
  // Fields come in the order of their keys, not as written in the template, and "type" is not
  // among them. The checks by index below rely on this order: 0 is color, 1 is size.
  EXPECT_THAT(FieldsOf(draft, text), ElementsAre("color=\"#ffffff\"", "size=[3,4]", "text=\"Stop here\""));
  const json& entry = TemplateObject("sign.json")["components"][0];
  const engine::FieldDraft* fields = &draft.fields[text.firstField];
  // Addresses are compared, not contents: an equal copy would fail here.
  EXPECT_EQ(fields[0].value, &entry["color"]) << "a value without placeholders is not copied";
  EXPECT_EQ(fields[1].value, &root_["objects"][0]["params"]["SIZE"]) << "a whole placeholder is the given value";
  EXPECT_EQ(draft.values.size(), 1u) << "only the text was filled in";
}

TEST_F(Expansion, ParametersPassDownTheChainAndTheUseWins) {
  // COLOR is set at all three levels, WHEELS in both templates and SPEED only here. So T gets blue
  // from its use, 6 from truck1.json and 1 from this file, while U, which gives nothing, gets
  // truck1.json's red.
  Template("truck.json", R"({ "name": "Truck", "params": { "COLOR": "grey", "WHEELS": 4, "SPEED": 1 },
    "components": [ { "type": "Paint", "color": "${COLOR}", "wheels": "${WHEELS}", "speed": "${SPEED}" } ] })");
  Template("truck1.json", R"({ "name": "Truck1", "template": "truck.json", "params": { "COLOR": "red", "WHEELS": 6 } })");
  SceneDraft draft = Draft(R"({ "objects": [ { "name": "T", "template": "truck1.json", "params": { "COLOR": "blue" } },
    { "name": "U", "template": "truck1.json" } ] })");
  ASSERT_THAT(errors_, IsEmpty());
  EXPECT_THAT(FieldsOf(draft, draft.objects[0].components[0]), ElementsAre("color=\"blue\"", "speed=1", "wheels=6"));
  EXPECT_THAT(FieldsOf(draft, draft.objects[1].components[0]), ElementsAre("color=\"red\"", "speed=1", "wheels=6"));
}

// A template's children are read with the use's values, their own templates
// with the values the children give them.
TEST_F(Expansion, ChildrenOfATemplateAreFilledInWithTheUsesValues) {
  Template("lamp.json", R"({ "name": "${LAMP}", "components": [ { "type": "Light", "color": "${LIGHT}" } ] })");
  // The child's own params hold placeholders and are filled in first: with TAG as "north",
  // lamp.json is given LIGHT as "north". The last child is a placeholder as a whole and becomes
  // the object given as EXTRA.
  Template("row.json", R"({ "name": "Row", "children": [
    { "name": "A", "tag": "${TAG}", "template": "lamp.json", "params": { "LAMP": "${TAG}-lamp", "LIGHT": "${TAG}" } },
    "${EXTRA}" ] })");
  SceneDraft draft = Draft(R"({ "objects": [ { "name": "R", "template": "row.json",
    "params": { "TAG": "north", "EXTRA": { "name": "Extra" } } } ] })");
  ASSERT_THAT(errors_, IsEmpty());
  // The lamp's template would name it "north-lamp", but the child's own name "A" goes over that.
  ASSERT_THAT(NamesOf(draft.objects[0].children), ElementsAre("A", "Extra"));
  const ObjectDraft& lamp = draft.objects[0].children[0];
  EXPECT_EQ(lamp.tag, "north");
  EXPECT_EQ(lamp.file, "scenes/lamp.json (from scenes/row.json (from scenes/s.json))");
  EXPECT_THAT(FieldsOf(draft, lamp.components[0]), ElementsAre("color=\"north\""));
}

TEST_F(Expansion, MissingParametersAreToldInOrderAndTheObjectIsLeftOut) {
  // C is missing at the top and A in a child, while B has a default. Both missing names are told
  // against the entry that uses the template, sorted by name and not by where they stand.
  Template("panel.json", R"({ "name": "Panel", "params": { "B": 1 }, "tag": "${C}",
    "children": [ { "name": "Deep", "tag": "${A} ${B}" } ] })");
  SceneDraft draft = Draft(R"({ "objects": [ { "name": "P", "template": "panel.json" }, { "name": "Q" } ] })");
  EXPECT_THAT(errors_, ElementsAre("scenes/s.json: object \"P\": scenes/panel.json: template parameter \"A\" is not given",
                                   "scenes/s.json: object \"P\": scenes/panel.json: template parameter \"C\" is not given"));
  // Only the entry that lacks values is dropped; the one after it is still read.
  EXPECT_THAT(NamesOf(draft.objects), ElementsAre("Q"));
}

TEST_F(Expansion, TheObjectLimitIsToldOnce) {
  std::string objects;
  // Three objects too many, so that a message for each of them would show up as more than one
  // error.
  size_t count = engine::TemplateExpander::kMaxObjects + 3;
  for (size_t i = 0; i < count; ++i) objects += std::string(i ? "," : "") + R"({"name":"O"})";
  SceneDraft draft = Draft(R"({ "objects": [)" + objects + "] }");
  // The number is written out here, so a change of kMaxObjects has to be made in this text too.
  EXPECT_THAT(errors_, ElementsAre("scenes/s.json: more than 50000 objects"));
  EXPECT_EQ(draft.objectCount, engine::TemplateExpander::kMaxObjects);
}

}  // namespace
