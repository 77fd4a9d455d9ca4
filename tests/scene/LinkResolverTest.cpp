// The link resolver on its own: a scene built in code and links made by hand,
// resolved once every object exists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Ui.h"
#include "platform/scene/ErrorContext.h"
#include "platform/scene/LinkResolver.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

// Checks engine::LinkResolver without any scene file. The fixture builds a fixed tree of objects
// in code; a test then fills a SceneLinks with references, parents or bindings, calls Resolve, and
// looks at what the setters or bindings received and at the messages gathered in the shared
// ErrorContext. Those messages have to be taken after each Resolve, or they would show up in the
// next case. The two behaviours here have a method name in common, so that a binding can be
// ambiguous.
class Counter : public engine::Behaviour {
  TRUCK_COMPONENT(Counter)
 public:
  int added = 0;
  void Add(int n) { added += n; }
  void Reset() { added = 0; }
  static void Describe(engine::Schema<Counter>& s) { s.Method("Add", &Counter::Add).Method("Reset", &Counter::Reset); }
};
TRUCK_REGISTER(Counter)

class Resetter : public engine::Behaviour {
  TRUCK_COMPONENT(Resetter)
 public:
  // Does nothing; it exists so that "Reset" is found on two components of "Both".
  void Reset() {}
  static void Describe(engine::Schema<Resetter>& s) { s.Method("Reset", &Resetter::Reset); }
};
TRUCK_REGISTER(Resetter)

//   Canvas
//     Panel
//       Title
//       Title (a second one)
//       Close
//   Twin, Twin
//   Manager (Counter), Both (Counter, Resetter), Flat
class Resolving : public ::testing::Test {
 protected:
  Resolving() : scene_(*world_.world, "s", -1), errors_("s.json") {
    canvas_ = &scene_.CreateObject("Canvas");
    panel_ = &scene_.CreateObject("Panel", canvas_);
    // Both titles have the same path, so their pointers are kept to tell them apart.
    title_ = &scene_.CreateObject("Title", panel_);
    lastTitle_ = &scene_.CreateObject("Title", panel_);
    close_ = &scene_.CreateObject("Close", panel_);
    // No pointers are kept, because the twins are only ever asked for by name, to show that a name
    // used twice is refused.
    scene_.CreateObject("Twin");
    scene_.CreateObject("Twin");
    manager_ = &scene_.CreateObject("Manager");
    manager_->AddComponent<Counter>();
    both_ = &scene_.CreateObject("Both");
    both_->AddComponent<Counter>();
    both_->AddComponent<Resetter>();
    flat_ = &scene_.CreateObject("Flat");
  }

  engine::ErrorPlace Place(std::string_view object) {
    engine::ErrorPlace place;
    place.file = "s.json";
    place.object = object;
    return place;
  }

  // What `reference`, held by `holder`, resolves to: the object's path, or the error.
  std::string Reference(const std::string& reference, GameObject* holder) {
    // The setter captures this local by reference, which works because Resolve runs it before the
    // function returns.
    GameObject* found = nullptr;
    engine::SceneLinks links;
    links.references.push_back({Place("H"), holder, reference, [&](GameObject& o) -> engine::Expected<void> {
                                  found = &o;
                                  return {};
                                }});
    engine::LinkResolver::Resolve(scene_, links, errors_);
    // Taking the messages also clears them, so a case that fails leaves nothing behind for the
    // next call.
    auto errors = errors_.TakeErrors();
    if (!errors.empty()) return errors[0];
    // "nothing" would mean that the resolver neither called the setter nor reported an error,
    // which no case expects.
    return found ? found->path() : "nothing";
  }

  testing_support::TestWorld world_;
  // Built from the world, so it has to be declared after world_, which also makes it go first at
  // the end.
  engine::Scene scene_;
  engine::ErrorContext errors_;
  GameObject *canvas_, *panel_, *title_, *lastTitle_, *close_, *manager_, *both_, *flat_;
};

TEST_F(Resolving, ReferencesAreNamesPathsOrPathsFromTheirHolder) {
  struct Case {
    const char* reference;
    GameObject* holder;
    const char* result;
  };
  // A path that starts with a dot is walked from its holder: "../../Panel/./Close" from Title goes
  // up to Panel and Canvas, then down to Panel, stays, and reaches Close. "../../../.." climbs
  // past Canvas, which has no parent, and fails. From the root, "Canvas/Panel/Title" is refused
  // because two objects match, though "../Title" is accepted.
  const std::vector<Case> cases = {
      {"Manager", nullptr, "Manager"},
      {"Close", nullptr, "Canvas/Panel/Close"},
      {"Canvas/Panel/Close", nullptr, "Canvas/Panel/Close"},
      {"./Close", panel_, "Canvas/Panel/Close"},
      {"../Title", close_, "Canvas/Panel/Title"},
      {".", close_, "Canvas/Panel/Close"},
      {"..", close_, "Canvas/Panel"},
      {"../../Panel/./Close", title_, "Canvas/Panel/Close"},
      {"Nowhere", nullptr, "s.json: object \"H\": no object \"Nowhere\" in the scene"},
      {"Twin", nullptr, "s.json: object \"H\": object name \"Twin\" is not unique (2 objects); use a path"},
      {"Title", nullptr, "s.json: object \"H\": object name \"Title\" is not unique (2 objects); use a path"},
      {"Canvas/Panel/Title", nullptr, "s.json: object \"H\": no object at path \"Canvas/Panel/Title\""},
      {"Canvas//Panel", nullptr, "s.json: object \"H\": no object at path \"Canvas//Panel\""},
      {"../../../..", title_, "s.json: object \"H\": no object at \"../../../..\" from \"Canvas/Panel/Title\""},
      {"./Nope", panel_, "s.json: object \"H\": no object at \"./Nope\" from \"Canvas/Panel\""},
      {"./Close", nullptr, "s.json: object \"H\": no object at \"./Close\" from \"?\""},
      {"", nullptr, "s.json: object \"H\": empty object reference"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reference(c.reference, c.holder), c.result) << c.reference;
  // Relative paths take the last child of a name, as they always have.
  EXPECT_EQ(Reference("./Title", panel_), "Canvas/Panel/Title");
  // The path reads the same for both titles, so the check above cannot say which one was found;
  // this one compares the pointer.
  engine::SceneLinks links;
  GameObject* found = nullptr;
  links.references.push_back({Place("H"), panel_, "./Title", [&](GameObject& o) -> engine::Expected<void> {
                                found = &o;
                                return {};
                              }});
  engine::LinkResolver::Resolve(scene_, links, errors_);
  EXPECT_EQ(found, lastTitle_);
}

// Parents first, so that fields may name objects by paths through them; the
// placement a flat entry has is relative to its parent.
TEST_F(Resolving, FlatEntriesGoUnderTheirParentsBeforeFieldsAreResolved) {
  // Flat keeps its local x of 1 when it moves under Panel, whose x is 10, so its world x becomes
  // 11.
  flat_->transform().SetLocalPosition({1, 0, 0});
  panel_->transform().SetLocalPosition({10, 0, 0});
  engine::SceneLinks links;
  links.parents.push_back({Place("Flat"), flat_, "Canvas/Panel"});
  // Comes after Flat has gone under Canvas, so it would close a loop: Canvas under Flat under
  // Panel under Canvas. It must be refused and leave Canvas without a parent.
  links.parents.push_back({Place("Canvas"), canvas_, "Flat"});
  GameObject* found = nullptr;
  // This path exists only once Flat has been moved, so it fails if references are resolved before
  // parents.
  links.references.push_back({Place("H"), nullptr, "Canvas/Panel/Flat", [&](GameObject& o) -> engine::Expected<void> {
                                found = &o;
                                return {};
                              }});
  // A setter may refuse the object it is given; the resolver puts the file and object from the
  // link's place in front of its message.
  links.references.push_back({Place("H"), nullptr, "Manager", [&](GameObject& o) -> engine::Expected<void> {
                                return engine::Unexpected("object \"" + o.name() + "\" has no Text");
                              }});
  engine::LinkResolver::Resolve(scene_, links, errors_);
  EXPECT_EQ(flat_->parent(), panel_);
  EXPECT_FLOAT_EQ(flat_->transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(flat_->transform().position().x, 11);
  EXPECT_EQ(found, flat_);
  EXPECT_THAT(errors_.TakeErrors(),
              ElementsAre("s.json: object \"Canvas\": \"parent\": \"Flat\" is this object or one of its children",
                          "s.json: object \"H\": object \"Manager\" has no Text"));
  EXPECT_EQ(canvas_->parent(), nullptr);
}

TEST_F(Resolving, BindingsFindTheirMethodAndArgument) {
  struct Case {
    const char* entry;
    const char* result;  // the binding as it reads, or the error after "s.json: object \"B\": "
  };
  // "Reset" on "Both" fits two components and needs "class" to settle it, while "Add" is on
  // Counter alone and needs none. An argument must be there exactly when the method takes one, and
  // of the right kind: 3 is taken, "1" as a string is not.
  const std::vector<Case> cases = {
      {R"({ "target": "Manager", "method": "Add", "arg": 3 })", "Counter.Add(3)"},
      {R"({ "target": "Both", "class": "Resetter", "method": "Reset" })", "Resetter.Reset()"},
      {R"({ "target": "Both", "method": "Reset" })",
       "method \"Reset\" is on several components of \"Both\" (Counter or Resetter); give \"class\""},
      {R"({ "target": "Both", "method": "Add", "arg": 1 })", "Counter.Add(1)"},
      {R"({ "target": "Manager", "method": "Add" })", "method \"Add\" of Counter takes an int argument, none given"},
      {R"({ "target": "Manager", "method": "Reset", "arg": 1 })", "method \"Reset\" of Counter takes no argument, got 1"},
      {R"({ "target": "Manager", "method": "Add", "arg": "1" })",
       "method \"Add\" of Counter takes an int argument, got a string"},
      {R"({ "target": "Manager", "method": "Subtract" })", "method \"Subtract\" is not a method of Counter"},
      {R"({ "target": "Manager", "class": "Resetter", "method": "Reset" })", "object \"Manager\" has no Resetter"},
      {R"({ "target": "Manager", "class": 5, "method": "Reset" })", "\"class\": expected a script class name"},
      {R"({ "target": "Flat", "method": "Reset" })", "object \"Flat\" has no script with method \"Reset\""},
      {R"({ "target": "Nowhere", "method": "Reset" })", "no object \"Nowhere\" in the scene"},
      {R"({ "method": "Reset" })", "a binding needs \"target\" (an object) and \"method\" (a method name)"},
  };
  for (const Case& c : cases) {
    json entry = json::parse(c.entry);
    engine::MethodBinding binding;
    engine::SceneLinks links;
    // The link holds pointers to the entry and the binding, so both must live until Resolve has
    // returned.
    links.bindings.push_back({Place("B"), flat_, &entry, &binding});
    engine::LinkResolver::Resolve(scene_, links, errors_);
    auto errors = errors_.TakeErrors();
    // Cuts off the file and object, the same in all these messages, so that the table holds only
    // what differs.
    std::string result = errors.empty() ? binding.Describe() : errors[0].substr(std::string("s.json: object \"B\": ").size());
    EXPECT_EQ(result, c.result) << c.entry;
    // A refused binding must keep a null method, so that it cannot be taken for a usable one.
    EXPECT_EQ(errors.empty(), binding.method != nullptr) << c.entry;
  }
  // Unlike the faults above, an unknown key is reported but does not stop the binding. Reset takes
  // no argument, so the misnamed "args" leaves nothing missing and the call below still works.
  json unknown = json::parse(R"({ "target": "Manager", "method": "Reset", "args": 1 })");
  engine::MethodBinding binding;
  engine::SceneLinks links;
  links.bindings.push_back({Place("B"), flat_, &unknown, &binding});
  engine::LinkResolver::Resolve(scene_, links, errors_);
  EXPECT_THAT(errors_.TakeErrors(), ElementsAre("s.json: object \"B\": unknown key \"args\" in a binding (keys: target, "
                                                "class, method, arg)"));
  ASSERT_TRUE(binding.Invoke()) << "the rest of the binding still holds";
}

}  // namespace
