// The trucks a player drives look like the trucks bought in the garage: each
// truck is described once, and the garage's models and the gameplay trucks of
// every scene come from that one description (the village drives the flat-bed
// version its garage shows; the trailer modes drive truck N's cab with a
// trailer in truck N's load colour).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelDrive.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"

namespace levels {
namespace {

constexpr int kMenu = 1, kParking = 2, kTrailer = 3, kDriving = 4, kVillage = 5;

class ShippedScenes {
 public:
  ShippedScenes() : t(ShippedBuildList()) {
    for (int index : {kMenu, kParking, kTrailer, kDriving, kVillage}) {
      engine::SceneLoad loaded = engine::LoadSceneFile(*t.world, t.world->scenes().buildList(), index);
      EXPECT_TRUE(loaded) << testing::PrintToString(loaded.error());
      if (loaded) scenes_[index] = std::move(*loaded);
    }
  }
  const engine::MeshRenderer& Mesh(int scene, const std::string& path) {
    engine::GameObject* object = scenes_[scene] ? scenes_[scene]->Find(path) : nullptr;
    if (!object) throw std::runtime_error("no " + path + " in scene " + std::to_string(scene));
    auto* mesh = object->GetComponent<engine::MeshRenderer>();
    if (!mesh) throw std::runtime_error("no mesh on " + path);
    return *mesh;
  }

  testing_support::TestWorld t;

 private:
  std::unique_ptr<engine::Scene> scenes_[6];
};

void ExpectSameLook(const engine::MeshRenderer& a, const engine::MeshRenderer& b, const std::string& what) {
  EXPECT_EQ(a.color, b.color) << what;
  EXPECT_EQ(a.size.x, b.size.x) << what;
  EXPECT_EQ(a.size.y, b.size.y) << what;
  EXPECT_EQ(a.size.z, b.size.z) << what;
  EXPECT_EQ(a.shape, b.shape) << what;
}

TEST(TruckLooks, EveryTruckInPlayLooksLikeTheOneTheGarageShows) {
  ShippedScenes s;
  const std::vector<std::string> parts = {"Cab", "Cab/Windscreen", "Chassis", "Load", "FrontLeftWheel", "RearRightWheel"};
  for (int n = 1; n <= 3; ++n) {
    std::string number = std::to_string(n);
    SCOPED_TRACE("truck " + number);
    std::string modesModel = "Gerage/Park_Truck" + number + "/", villageModel = "Gerage/Truck" + number + "/";
    for (const std::string& part : parts) {
      ExpectSameLook(s.Mesh(kMenu, modesModel + part), s.Mesh(kParking, "Car" + number + "/" + part), "parking " + part);
      ExpectSameLook(s.Mesh(kMenu, modesModel + part), s.Mesh(kDriving, "Car" + number + "/" + part), "driving " + part);
      ExpectSameLook(s.Mesh(kMenu, villageModel + part), s.Mesh(kVillage, "Truck" + number + "/" + part),
                     "village " + part);
    }
    // The two sets are the same trucks, the village's with a flat bed for its crates and animals.
    ExpectSameLook(s.Mesh(kMenu, modesModel + "Cab"), s.Mesh(kMenu, villageModel + "Cab"), "the two sets' cabs");
    EXPECT_LT(s.Mesh(kMenu, villageModel + "Load").size.y, 0.5f * s.Mesh(kMenu, modesModel + "Load").size.y);
    // The trailer modes: truck N's cab and chassis, its load's colour on the trailer.
    EXPECT_EQ(s.Mesh(kTrailer, "Car" + number + "/Cab").color, s.Mesh(kMenu, modesModel + "Cab").color);
    EXPECT_EQ(s.Mesh(kTrailer, "Car" + number + "/Chassis").color, s.Mesh(kMenu, modesModel + "Chassis").color);
    EXPECT_EQ(s.Mesh(kTrailer, "Car" + number + "/Trailer/Container").color,
              s.Mesh(kMenu, modesModel + "Load").color);
  }
  // Three trucks that a player can tell apart.
  EXPECT_NE(s.Mesh(kMenu, "Gerage/Park_Truck1/Cab").color, s.Mesh(kMenu, "Gerage/Park_Truck2/Cab").color);
  EXPECT_NE(s.Mesh(kMenu, "Gerage/Park_Truck2/Cab").color, s.Mesh(kMenu, "Gerage/Park_Truck3/Cab").color);
}

}  // namespace
}  // namespace levels
