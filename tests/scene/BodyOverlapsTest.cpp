// Dynamic bodies that a scene places on one another are found, as
// `--check-scenes` reports them; bodies that may overlap are not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BodyOverlaps.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Makes a dynamic body with a 0.5 m square footprint, so two unturned cones in line along x or z
// touch when their centres are 0.5 m apart. `extra` is raw JSON put in after the position and must
// begin with its own comma.
std::string Cone(const std::string& name, float x, float z, std::string extra = "") {
  return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "]" + extra +
         R"(, "components": [ { "type": "Rigidbody", "mass": 4 }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] })";
}

std::string Scene(const std::vector<std::string>& objects) {
  std::string json = R"({ "name": "yard", "objects": [)";
  for (size_t i = 0; i < objects.size(); ++i) json += (i ? ", " : "") + objects[i];
  return json + "] }";
}

// The level object itself is inactive while its children keep their own active state, which is how
// the cases below tell a switched-off level from a switched-off body.
std::string Level(const std::string& name, const std::vector<std::string>& children) {
  std::string json = R"({ "name": ")" + name + R"(", "active": false, "children": [)";
  for (size_t i = 0; i < children.size(); ++i) json += (i ? ", " : "") + children[i];
  return json + "] }";
}

// The tractor reaches back to z -2.5 and the trailer forward to z -1.5, so the boxes share one
// metre and only the joint's setting decides whether that counts. COLLIDE is not valid JSON and
// must be replaced before loading.
const char* kHinged = R"({ "name": "Tractor", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 5] } ],
  "children": [ { "name": "Trailer", "position": [0, 0, -4.5],
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 6] },
                    { "type": "HingeJoint", "connectedBody": "Tractor", "anchor": [0, 0, 2.5], "enableCollision": COLLIDE } ] } ] })";

std::string Hinged(bool collide) {
  std::string json = kHinged;
  // The 7 is the length of "COLLIDE"; a renamed placeholder needs a new length here as well.
  json.replace(json.find("COLLIDE"), 7, collide ? "true" : "false");
  return json;
}

// "Later>Earlier" for each overlap found.
std::vector<std::string> Found(const std::string& json) {
  // The scene is loaded without stepping a frame, so bodies are compared where the text puts them,
  // before physics can push them apart.
  TestWorld t;
  engine::SceneLoad loaded = engine::LoadSceneText(*t.world, TRUCK_TEST_DIR, "yard.json", json);
  if (!loaded) {
    for (const std::string& e : loaded.error()) ADD_FAILURE() << e;
    // This marker equals no expected list, so a scene that fails to load also fails its
    // comparison.
    return {"not loaded"};
  }
  std::vector<std::string> found;
  for (const engine::BodyOverlap& o : engine::FindOverlappingBodies(**loaded))
    found.push_back(o.body->name() + ">" + o.other->name());
  return found;
}

TEST(BodyOverlaps, FindsDynamicBodiesThatTheSceneStartsOnOneAnother) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* scene;
    std::string json;
    Names found;
  };
  // Without a Rigidbody the wall is static, so a cone standing in it is not an overlap of two
  // dynamic bodies.
  const std::string wall = R"({ "name": "Wall", "components": [ { "type": "BoxCollider", "size": [4, 2, 1] } ] })";
  const std::string zone =
      R"({ "name": "Zone", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true } ] })";
  // A cone turned by 45 degrees reaches 0.25 * 1.414 = 0.354 m along x, so with the other's 0.25 m
  // they meet below 0.604 m: 0.55 overlaps and 0.62 is clear. In the trio C lies on both A and B
  // but is told once, against A. The bumper's box is centred at z 3 - 2.9 = 0.1, on the cone, and
  // is reported under Truck, the body it belongs to.
  const Case cases[] = {
      {"two on one spot", Scene({Cone("A", 0, 0), Cone("B", 0, 0)}), Names{"B>A"}},
      {"three on one spot, each told once", Scene({Cone("A", 0, 0), Cone("B", 0.1f, 0), Cone("C", 0, 0.1f)}),
       Names{"B>A", "C>A"}},
      {"side by side, touching", Scene({Cone("A", 0, 0), Cone("B", 0.5f, 0)}), Names{}},
      {"a corner of one turned into the other", Scene({Cone("A", 0, 0), Cone("B", 0.55f, 0, R"(, "rotation": [0, 45, 0])")}),
       Names{"B>A"}},
      {"a corner turned clear of the other", Scene({Cone("A", 0, 0), Cone("B", 0.62f, 0, R"(, "rotation": [0, 45, 0])")}),
       Names{}},
      {"alternatives that start switched off", Scene({Cone("A", 0, 0), Cone("B", 0, 0, R"(, "active": false)")}), Names{}},
      {"both in one level", Scene({Level("Level1", {Cone("A", 0, 0), Cone("B", 0, 0)})}), Names{"B>A"}},
      {"in two levels", Scene({Level("Level1", {Cone("A", 0, 0)}), Level("Level2", {Cone("B", 0, 0)})}), Names{}},
      {"one always there, one in a level", Scene({Cone("A", 0, 0), Level("Level1", {Cone("B", 0, 0)})}), Names{"B>A"}},
      {"hinged, not pushing each other", Scene({Hinged(false)}), Names{}},
      {"hinged, pushing each other", Scene({Hinged(true)}), Names{"Trailer>Tractor"}},
      {"against a static wall", Scene({wall, Cone("A", 0, 0)}), Names{}},
      {"in a body's trigger", Scene({zone, Cone("A", 0, 0)}), Names{}},
      {"a child's box of a body", Scene({Cone("A", 0, 0), R"({ "name": "Truck", "position": [0, 0, 3],
         "components": [ { "type": "Rigidbody" } ],
         "children": [ { "name": "Bumper", "position": [0, 0, -2.9], "components": [ { "type": "BoxCollider", "size": [2, 1, 0.5] } ] } ] })"}),
       Names{"Truck>A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.json), c.found) << c.scene;
}

TEST(BodyOverlaps, AThousandOnOneSpotAreToldInAFewLines) {
  std::vector<std::string> cones;
  // A thousand cones on one spot make 499,500 pairs, but each is told once, against an earlier
  // one, and the first has none before it: 999 entries.
  for (int i = 0; i < 1000; ++i) cones.push_back(Cone("Cone" + std::to_string(i), 0, 0));
  TestWorld t;
  engine::SceneLoad loaded = engine::LoadSceneText(*t.world, TRUCK_TEST_DIR, "pile.json", Scene(cones));
  // Stops the test here, since the result is dereferenced next.
  ASSERT_TRUE(loaded);
  std::vector<engine::BodyOverlap> found = engine::FindOverlappingBodies(**loaded);
  ASSERT_EQ(found.size(), 999u);
  EXPECT_EQ(found.front().body->name(), "Cone1");
  EXPECT_EQ(found.back().body->name(), "Cone999");
  std::vector<std::string> lines = engine::DescribeOverlappingBodies(found, "scenes/pile.json");
  // Eight overlaps get a line of their own and the last line counts the rest: 999 - 8 = 991.
  ASSERT_EQ(lines.size(), 9u);
  // The depth given is 0.50 m, the cones' width, and not their height of 1 m.
  EXPECT_EQ(lines.front(),
            "scenes/pile.json: object \"Cone1\", Rigidbody: overlaps the dynamic body of \"Cone0\" by 0.50 m: dynamic "
            "bodies must stand clear of each other where the scene starts them");
  EXPECT_EQ(lines.back(), "scenes/pile.json: and 991 more dynamic bodies overlap others");
}

}  // namespace
