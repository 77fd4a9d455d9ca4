// Stars on the shipped village: every level delivered by the autopilot earns
// all three in par time, a crash into a house costs one, and each mode keeps
// its own best per level.

#include <gtest/gtest.h>

#include <string>

#include "ShippedVillage.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "session/RunRating.h"

namespace {

// Drives a level of the shipped village to its delivery, then checks the outcome in the stars
// active on the completion panel, the mode's RunRating and the saved count in the store. Drive has
// to come first, as the stars and the saved count are read as results of a finished run. The
// parameterized test covers undisturbed runs in both modes, while the last one injects a collision
// before driving.
struct Delivery : village_test::ShippedVillage {
  using ShippedVillage::ShippedVillage;
  bool Drive() {
    bool delivered = DriveToDelivery();
    t.Frames(1);
    return delivered;
  }
  int Stars() {
    int n = 0;
    // Star objects are numbered from 1, and each active one adds 1, so the sum ignores which ones
    // are lit.
    for (int i = 1; i <= 3; ++i)
      n += t.Object("Canvas/CompletePanel/CompleteCard/Stars/Star" + std::to_string(i)).activeSelf();
    return n;
  }
  const game::RunRating& Rating(int mode) {
    for (auto* r : t.world->FindAll<game::RunRating>())
      if (r->mode == mode) return *r;
    throw std::runtime_error("no rating for the mode");
  }
};

struct Level {
  int mode, level;
};

class VillageStars : public ::testing::TestWithParam<Level> {};

TEST_P(VillageStars, TheAutopilotDeliversInParForThreeStars) {
  Delivery d(GetParam().mode, GetParam().level);
  ASSERT_TRUE(d.Drive());
  EXPECT_EQ(d.Stars(), 3);
  const game::RunRating& rating = d.Rating(GetParam().mode);
  // Stricter than par itself: with a par of 100 s the run must take under 80 s.
  EXPECT_LT(rating.seconds(), rating.parSeconds() * 0.8) << rating.seconds() << " s of par " << rating.parSeconds();
  const char* key = GetParam().mode == 1 ? "Stars_Bus" : "Stars_Anim";
  EXPECT_EQ(d.t.store->GetInt(key + std::to_string(GetParam().level)), 3);
  const char* other = GetParam().mode == 1 ? "Stars_Anim" : "Stars_Bus";
  EXPECT_EQ(d.t.store->GetInt(other + std::to_string(GetParam().level)), 0) << "the other mode's";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, VillageStars,
                         ::testing::Values(Level{1, 0}, Level{1, 2}, Level{1, 4}, Level{2, 1}, Level{2, 3}),
                         [](const auto& info) {
                           // Test names count levels from 1 but store keys from 0, so Level{1, 0}
                           // runs as Mode1Level1 and saves under Stars_Bus0.
                           return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level + 1);
                         });

TEST(VillageStars, ACrashIntoAHouseCostsAStar) {
  Delivery d(1, 0);
  engine::GameObject& house = d.t.Object("Village/Houses/House1");
  engine::Collision crash = engine::Collision::With(*d.t.Object("Truck1").GetComponent<engine::Collider>());
  // Delivered straight to the house with the truck's collider as the other party, so the hit count
  // doesn't depend on steering into a wall.
  d.t.world->SendCollisionEnter(house, crash);
  ASSERT_TRUE(d.Drive());
  EXPECT_EQ(d.Stars(), 2);
  EXPECT_EQ(d.t.Get<engine::Text>("Canvas/CompletePanel/CompleteCard/RunLines/HitsLine").text, "1 hit");
  EXPECT_EQ(d.t.store->GetInt("Stars_Bus0"), 2);
}

}  // namespace
