// The registry of component classes: one class per name that scenes use. A
// second class registered under a taken name is refused (at start, where
// TRUCK_REGISTER runs, that stops the program), and scenes go on building the
// first.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Schema.h"
#include "support/TestWorld.h"

namespace {

class Lamp : public engine::Behaviour {
  TRUCK_COMPONENT(Lamp)
 public:
  bool lit = false;
  static void Describe(engine::Schema<Lamp>& s) { s.Field("lit", &Lamp::lit); }
};
TRUCK_REGISTER(Lamp)

namespace elsewhere {
// Another class that scenes would know by the same name.
class Lamp : public engine::Behaviour {
  TRUCK_COMPONENT(Lamp)
 public:
  int brightness = 0;
  static void Describe(engine::Schema<Lamp>& s) { s.Field("brightness", &Lamp::brightness); }
};
}  // namespace elsewhere

TEST(ComponentRegistry, ASecondClassOfATakenNameIsRefusedAndScenesBuildTheFirst) {
  struct Case {
    const char* what;
    void (*registerAgain)();
  };
  for (const Case& c : {Case{"another class", [] { engine::RegisterComponentType<elsewhere::Lamp>(); }},
                        Case{"the same class again", [] { engine::RegisterComponentType<Lamp>(); }}}) {
    SCOPED_TRACE(c.what);
    try {
      c.registerAgain();
      ADD_FAILURE() << "registered twice without a word";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), "the component \"Lamp\" is registered twice");
    }
    const engine::ComponentInfo* info = engine::ComponentRegistry::Instance().Find("Lamp");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("lit"), nullptr);
    EXPECT_EQ(info->FindField("brightness"), nullptr);
  }
  testing_support::TestWorld t;
  t.Load(R"({ "name": "street", "objects": [ { "name": "Post", "components": [ { "type": "Lamp", "lit": true } ] } ] })");
  EXPECT_TRUE(t.Get<Lamp>("Post").lit);
}

// A class first met in code (added without being registered) and registered
// afterwards is the one entry, now described, not a second one.
class Beacon : public engine::Behaviour {
  TRUCK_COMPONENT(Beacon)
};

TEST(ComponentRegistry, AClassKnownOnlyFromCodeMayBeDescribedOnce) {
  const engine::ComponentInfo& bare = engine::ComponentRegistry::Instance().FindOrBare("Beacon");
  EXPECT_FALSE(bare.described);
  const engine::ComponentInfo& described = engine::RegisterComponentType<Beacon>();
  EXPECT_EQ(&described, &bare);
  EXPECT_TRUE(bare.described);
  EXPECT_THROW(engine::RegisterComponentType<Beacon>(), std::logic_error);
}

}  // namespace
