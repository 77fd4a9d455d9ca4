// The object builder on its own: a draft made by hand, built into a scene;
// what its fields refer to is noted with the place it was read at, and left
// for the last stage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "platform/engine/Ui.h"
#include "platform/scene/ErrorContext.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"

namespace {

using engine::ComponentDraft;
using engine::ObjectDraft;
using engine::SceneDraft;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

// Carries three kinds of field the builder treats differently: a reference and a binding list,
// which are left as links, and a plain int, which is set during the build. The order of the Field
// calls in Describe is the order in which an "unknown field" message lists them: target, onDone,
// count.
class LinkHolder : public engine::Behaviour {
  TRUCK_COMPONENT(LinkHolder)
 public:
  engine::Ref<engine::GameObject> target;
  engine::MethodBindings onDone;
  int count = 0;
  void Done() {}
  static void Describe(engine::Schema<LinkHolder>& s) {
    s.Field("target", &LinkHolder::target).Field("onDone", &LinkHolder::onDone).Field("count", &LinkHolder::count);
    s.Method("Done", &LinkHolder::Done);
  }
};
TRUCK_REGISTER(LinkHolder)

class Building : public ::testing::Test {
 protected:
  // The scene is built from the world, so world_ has to stay declared above scene_: members are
  // constructed in the order of their declaration.
  Building() : scene_(*world_.world, "s", -1), errors_("s.json") {}

  // A component of `type` with the fields given as JSON text.
  ComponentDraft Component(std::string_view type, const std::string& fields) {
    // The draft's fields point into this document, so it has to outlive the build. A deque leaves
    // its elements where they are when it grows at the end, so a later Component call does not
    // disturb earlier fields.
    const json& entry = values_.emplace_back(json::parse(fields));
    // All components share draft_.fields, and each one marks its own run by a start and a count.
    // In the first test Text starts at 0 with 3 fields and Image at 3 with 1. A run must be
    // contiguous, so one component's fields are all pushed before the next is begun.
    ComponentDraft component{type, draft_.fields.size(), 0};
    for (auto& [key, value] : entry.items()) {
      draft_.fields.push_back({keys_.emplace_back(key), &value});
      ++component.fieldCount;
    }
    return component;
  }

  ObjectDraft Object(std::string_view name) {
    ObjectDraft object;
    object.name = name;
    object.file = "s.json";
    return object;
  }

  engine::SceneLinks Build() { return engine::ObjectBuilder::Build(draft_, scene_, errors_); }

  testing_support::TestWorld world_;
  engine::Scene scene_;
  engine::ErrorContext errors_;
  SceneDraft draft_;
  std::deque<json> values_;
  std::deque<std::string> keys_;
};

TEST_F(Building, ObjectsComeInTheDraftsOrderWithTheirPlacementAndComponents) {
  ObjectDraft a = Object("A");
  a.tag = "Player";
  a.active = false;
  a.position = engine::Vec3{1, 2, 3};
  a.rotation = engine::Quat::Euler({0, 90, 0});
  a.rect = engine::RectTransform{engine::Anchor::Top, {4, 5}, {6, 7}};
  a.components.push_back(Component("Text", R"({ "text": "Hello", "fontSize": 20, "enabled": false })"));
  ObjectDraft b = Object("B");
  b.components.push_back(Component("Image", R"({ "color": "#ff0000" })"));
  // Children are copied in, so b needs its component before this line, just as a must be finished
  // before it is copied into draft_.objects.
  a.children.push_back(b);
  draft_.objects = {a, Object("C")};
  engine::SceneLinks links = Build();
  EXPECT_THAT(errors_.TakeErrors(), IsEmpty());
  // The scene's list is flat and a child comes directly after its parent: two top-level drafts and
  // one nested one give A, B, C.
  ASSERT_EQ(scene_.objects().size(), 3u);
  engine::GameObject& built = *scene_.objects()[0];
  EXPECT_EQ(built.name(), "A");
  EXPECT_EQ(scene_.objects()[1]->name(), "B");
  EXPECT_EQ(scene_.objects()[1]->parent(), &built);
  EXPECT_EQ(scene_.objects()[2]->parent(), nullptr);
  EXPECT_EQ(built.tag(), "Player");
  EXPECT_FALSE(built.activeSelf());
  EXPECT_FLOAT_EQ(built.transform().localPosition().z, 3);
  // A turn of 90 degrees about y has the quaternion part y = sin(45°) = sqrt(0.5), about 0.7071.
  EXPECT_NEAR(built.transform().localRotation().y, std::sqrt(0.5f), 1e-6);
  ASSERT_TRUE(built.rect());
  EXPECT_EQ(built.rect()->anchor, engine::Anchor::Top);
  auto* text = built.GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Hello");
  EXPECT_FLOAT_EQ(text->fontSize, 20);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->typeName(), "Text");
  EXPECT_EQ(scene_.objects()[1]->GetComponent<engine::Image>()->color, *engine::Color::Parse("#ff0000"));
  // B got its parent from the nesting, so no parent link is left over; only a parent given by name
  // makes one.
  EXPECT_TRUE(links.parents.empty() && links.references.empty() && links.bindings.empty());
}

// Nothing a field names is looked up yet: the objects it names may come later.
TEST_F(Building, ReferencesAndBindingsAreNotedWithTheirPlace) {
  ObjectDraft a = Object("A");
  a.parent = "Later";
  a.components.push_back(Component("LinkHolder", R"({ "target": "../Later",
    "onDone": [ { "target": "A", "method": "Done" }, { "target": "Later", "method": "Done" } ] })"));
  draft_.objects = {a};
  engine::SceneLinks links = Build();
  EXPECT_THAT(errors_.TakeErrors(), IsEmpty());
  engine::GameObject* built = scene_.objects()[0].get();
  auto* holder = built->GetComponent<LinkHolder>();
  EXPECT_FALSE(holder->target);
  ASSERT_EQ(links.parents.size(), 1u);
  EXPECT_EQ(links.parents[0].child, built);
  EXPECT_EQ(links.parents[0].parent, "Later");
  EXPECT_EQ(links.parents[0].place.Describe(), "s.json: object \"A\"");
  ASSERT_EQ(links.references.size(), 1u);
  EXPECT_EQ(links.references[0].reference, "../Later");
  EXPECT_EQ(links.references[0].holder, built);
  EXPECT_EQ(links.references[0].place.Describe(), "s.json: object \"A\", LinkHolder, field \"target\"");
  ASSERT_EQ(links.bindings.size(), 2u);
  EXPECT_EQ(links.bindings[1].place.Describe(), "s.json: object \"A\", LinkHolder, field \"onDone\"[1]");
  // The link points at the element inside the component's own list, so that list must not be
  // resized between the build and the resolving of the link.
  EXPECT_EQ(links.bindings[1].binding, &holder->onDone.list[1]);
  EXPECT_EQ((*links.bindings[1].entry)["target"], "Later");
  // Assigning what the resolver would find fills the field in.
  ASSERT_TRUE(links.references[0].assign(*built));
  // The noted text says "../Later", yet A was passed in: assign stores the object it is given and
  // does not compare it with the text.
  EXPECT_EQ(holder->target.get(), built);
}

TEST_F(Building, WhatCannotBeBuiltIsToldAtItsPlaceAndTheRestIsBuilt) {
  ObjectDraft a = Object("A");
  a.file = "t.json (from s.json)";
  a.components.push_back(Component("Imagee", R"({})"));
  // The JSON library keeps object keys sorted, so these fields are read as colour, count, enabled,
  // and the messages come in that order, not in the order written here.
  a.components.push_back(Component("LinkHolder", R"({ "count": "three", "colour": 1, "enabled": 0 })"));
  a.components.push_back(Component("Text", R"({ "text": "still built" })"));
  draft_.objects = {a};
  Build();
  EXPECT_THAT(errors_.TakeErrors(),
              ElementsAre("t.json (from s.json): object \"A\": unknown component \"Imagee\"",
                          "t.json (from s.json): object \"A\", LinkHolder: unknown field \"colour\" (fields: target, "
                          "onDone, count)",
                          "t.json (from s.json): object \"A\", LinkHolder, field \"count\": expected an integer, got a "
                          "string",
                          "t.json (from s.json): object \"A\", LinkHolder, field \"enabled\": expected a boolean, got an "
                          "integer"));
  ASSERT_EQ(scene_.objects().size(), 1u);
  // Text and LinkHolder remain. An unknown type yields no component, while bad fields cost only
  // themselves: LinkHolder is kept although all three of its fields were refused.
  EXPECT_EQ(scene_.objects()[0]->components().size(), 2u);
  EXPECT_EQ(scene_.objects()[0]->GetComponent<engine::Text>()->text, "still built");
}

}  // namespace
