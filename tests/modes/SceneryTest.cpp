// The level's scenery helpers: the see-through swap, the truck's start
// placement, the environment switch and the turning scenery.

#include <gtest/gtest.h>

#include <string>

#include "ModesSupport.h"
#include "platform/physics/Collider.h"

using modes_support::ErrorLines;
using testing_support::TestWorld;

namespace {

// The zone is sent a cone first and the truck second, so the same event gives both the refusal and
// the swap. The two objects must change together: the solid one goes off and the copy comes on.
TEST(TransparentMaterial, TheTruckSwapsTheSolidObjectForItsSeeThroughCopyForGood) {
  TestWorld t;
  t.Load(R"({ "name": "s", "objects": [
    { "name": "Truck", "tag": "Player", "position": [0, 0, -100], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Cone", "tag": "obsticle", "position": [0, 0, -200], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Shed" }, { "name": "ShedGlass", "active": false },
    { "name": "ShedZone", "components": [ { "type": "BoxCollider", "isTrigger": true },
        { "type": "TransparentMaterial", "TransObject": "ShedGlass", "ActualObject": "Shed" } ] } ] })");
  t.Frames(1);
  t.world->SendTriggerEnter(t.Object("ShedZone"), t.Get<engine::BoxCollider>("Cone"));
  EXPECT_TRUE(t.Object("Shed").activeSelf());
  EXPECT_FALSE(t.Object("ShedGlass").activeSelf());
  t.world->SendTriggerEnter(t.Object("ShedZone"), t.Get<engine::BoxCollider>("Truck"));
  EXPECT_FALSE(t.Object("Shed").activeSelf());
  EXPECT_TRUE(t.Object("ShedGlass").activeSelf());
  // Neither the truck leaving nor ten more frames bring the solid object back.
  t.world->SendTriggerExit(t.Object("ShedZone"), t.Get<engine::BoxCollider>("Truck"));
  t.Frames(10);
  EXPECT_TRUE(t.Object("ShedGlass").activeSelf());
}

// The start point and the placer sit under an inactive Level, so nothing is placed at load and the
// test picks the moment by activating it. The trucks are outside Level, so switching it off does
// not hide them.
const char* kStart = R"({ "name": "s", "objects": [
  { "name": "Truck1", "active": false }, { "name": "Truck2", "active": false }, { "name": "Truck3", "active": false },
  { "name": "Level", "active": false, "children": [
    { "name": "Start", "position": [12, 0, 34], "rotation": [0, 90, 0] },
    { "name": "Placer", "components": [ { "type": "PlayerPosition_CT", "startPosition": "Start",
        "Truck1": "Truck1", "Truck2": "Truck2", "Truck3": "Truck3" } ] } ] } ] })";

TEST(PlayerPosition_CT, EachActivationPutsTheChosenTruckAtTheStartAndOtherChoicesPlaceNone) {
  struct Case {
    int bus;
    const char* truck;
  };
  // Bus values 1 to 3 choose a truck, while 0 and 4 lie just outside that range and must leave all
  // three untouched.
  for (Case c : {Case{1, "Truck1"}, Case{2, "Truck2"}, Case{3, "Truck3"}, Case{0, nullptr}, Case{4, nullptr}}) {
    SCOPED_TRACE("Bus " + std::to_string(c.bus));
    TestWorld t;
    // The choice has to be in the store before Level is activated, since that is when it is acted
    // on.
    t.store->SetInt("Bus", c.bus);
    t.Load(kStart);
    t.Object("Level").SetActive(true);
    for (const char* name : {"Truck1", "Truck2", "Truck3"}) {
      // The null test comes first because comparing a std::string with a null pointer is
      // undefined. For 0 and 4 every truck therefore counts as not chosen.
      bool chosen = c.truck && std::string(name) == c.truck;
      EXPECT_EQ(t.Object(name).activeSelf(), chosen) << name;
      engine::Vec3 p = t.Object(name).transform().position();
      EXPECT_EQ(p.x == 12 && p.z == 34, chosen) << name;
    }
    // The rest needs a truck to look up by name, and for 0 and 4 the name is null.
    if (!c.truck) continue;
    auto& truck = t.Object(c.truck);
    EXPECT_NEAR(truck.transform().rotation().YawDegrees(), 90, 1e-3);
    truck.transform().SetPosition({-50, 0, -50});
    // Moving the truck away and switching Level off and on shows that placement runs on every
    // activation, unlike enviromentON below, which acts once.
    t.Object("Level").SetActive(false);
    t.Object("Level").SetActive(true);
    EXPECT_EQ(truck.transform().position().x, 12) << "placed again";
    EXPECT_TRUE(ErrorLines(t).empty());
  }
}

TEST(enviromentON, CreatingTheObjectSwitchesTheEnvironmentOnOnce) {
  TestWorld t;
  t.Load(R"({ "name": "s", "objects": [
    { "name": "Environment", "active": false },
    { "name": "Level", "active": false, "components": [ { "type": "enviromentON", "Environment": "Environment" } ] } ] })");
  EXPECT_FALSE(t.Object("Environment").activeSelf()) << "an inactive object is not yet created";
  t.Object("Level").SetActive(true);
  EXPECT_TRUE(t.Object("Environment").activeSelf());
  // Environment is switched off by hand before Level is cycled, so it would come back on if the
  // component reacted to activation instead of creation.
  t.Object("Environment").SetActive(false);
  t.Object("Level").SetActive(false);
  t.Object("Level").SetActive(true);
  EXPECT_FALSE(t.Object("Environment").activeSelf()) << "only creation switches it on";
}

// One row of the turning table: how long to run, at what time scale, and the angles expected at
// the end. The object starts unrotated, so the expected angles are also the total turn.
struct TurnCase {
  const char* type;
  double timeScale;
  int frames;
  engine::Vec3 degrees;  // expected Euler angles afterwards
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.type << " at time scale " << c.timeScale; }

class SceneryTurners : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SceneryTurners, TurnAboutTheirOwnAxisAtTheirOwnRate) {
  const TurnCase& c = GetParam();
  TestWorld t;
  t.Load(R"({ "name": "s", "objects": [ { "name": "Sign", "components": [ { "type": ")" + std::string(c.type) +
         R"(" } ] } ] })");
  // Set after loading and before the first counted frame, so the whole run uses the same scale.
  t.world->time().SetTimeScale(c.timeScale);
  t.Frames(c.frames);
  engine::Vec3 e = t.Object("Sign").transform().eulerAngles();
  EXPECT_NEAR(e.x, c.degrees.x, 1e-2);
  EXPECT_NEAR(e.y, c.degrees.y, 1e-2);
  // The sign matters: a turn of -50 degrees must be reported as -50, since 310 would fail here
  // although it is the same orientation.
  EXPECT_NEAR(e.z, c.degrees.z, 1e-2);
}

// At time scale 1 the rates are 20, -50 and 12 degrees a second. Half speed halves Rotation_yAxis
// to 10, and rotateZ_axis needs 120 frames to reach the same -50. cameraRotate turns 12 degrees
// even at scale 0, so it does not follow the time scale and keeps turning during a pause.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneryTurners,
    ::testing::Values(TurnCase{"Rotation_yAxis", 1, 60, {0, 20, 0}}, TurnCase{"Rotation_yAxis", 0.5, 60, {0, 10, 0}},
                      TurnCase{"Rotation_yAxis", 0, 60, {0, 0, 0}}, TurnCase{"rotateZ_axis", 1, 60, {0, 0, -50}},
                      TurnCase{"rotateZ_axis", 0.5, 120, {0, 0, -50}}, TurnCase{"cameraRotate", 1, 60, {0, 12, 0}},
                      TurnCase{"cameraRotate", 0, 60, {0, 12, 0}}));

}  // namespace
