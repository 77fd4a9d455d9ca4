// The shipped garage keeps a truck that is not owned from being chosen: while
// its Buy button shows, SELECT cannot be pressed, and the garage says how many
// coins are missing. Bought, the truck can be chosen at once.

#include <gtest/gtest.h>

#include <string>

#include "MenuTesting.h"
#include "platform/engine/Ui.h"
#include "progress/ProgressKeys.h"

using menu_testing::CanTap;
using menu_testing::Tap;
namespace keys = game::keys;

namespace {

struct Mode {
  int mode;
  const char* button;
  std::string_view owned2, owned3;
};

struct Offer {
  int truck;   // 1 to 3, browsed to from truck 1
  int cash;
  bool owned;  // the mode's key for it says so
  bool selectable;
  const char* missing;  // the garage's shortfall line, or "" when none shows
};

class GarageRule : public ::testing::TestWithParam<std::tuple<Mode, Offer>> {
 protected:
  GarageRule() : t(testing_support::ShippedBuildList()) {}
  testing_support::TestWorld t;
  std::string Shortfall() {
    engine::GameObject* box = t.world->Find("Shortfall");
    return box && box->activeInHierarchy() ? t.Get<engine::Text>("ShortfallText").text.get() : std::string();
  }
};

TEST_P(GarageRule, SelectIsThereOnlyForATruckOwned) {
  auto [m, o] = GetParam();
  t.store->SetInt(keys::Cash, o.cash);
  if (o.owned) t.store->SetInt(o.truck == 2 ? m.owned2 : m.owned3, 1);
  ASSERT_TRUE(t.world->scenes().LoadNow(1));
  t.Frames(1);
  ASSERT_TRUE(Tap(*t.world, "OnPlaybtnclick"));
  ASSERT_TRUE(Tap(*t.world, m.button));
  for (int i = 1; i < o.truck; ++i) ASSERT_TRUE(Tap(*t.world, "OnRightBtnClick"));
  // At once, between frames: no frame passes in which both could be pressed.
  EXPECT_EQ(CanTap(*t.world, "OnSelectTruck"), o.selectable);
  EXPECT_EQ(CanTap(*t.world, "OnbuyBtnClick"), !o.selectable);
  t.Frames(1);
  EXPECT_EQ(Shortfall(), o.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Trucks, GarageRule,
    ::testing::Combine(::testing::Values(Mode{1, "Mode1_TruckVillege", keys::Bus2, keys::Bus3},
                                         Mode{3, "Mode3_TruckParking", keys::Park_Bus2, keys::Park_Bus3},
                                         Mode{5, "Mode5_TruckDriving", keys::Park_Bus2, keys::Park_Bus3}),
                       ::testing::Values(Offer{1, 0, false, true, ""},
                                         Offer{2, 0, false, false, "NEED 2000 MORE COINS"},
                                         Offer{3, 1200, false, false, "NEED 3800 MORE COINS"},
                                         Offer{3, 9000, false, false, ""},
                                         Offer{2, 0, true, true, ""},
                                         Offer{3, 0, true, true, ""})),
    [](const auto& info) {
      const Offer& o = std::get<1>(info.param);
      return "Mode" + std::to_string(std::get<0>(info.param).mode) + "_Truck" + std::to_string(o.truck) + "_" +
             std::to_string(o.cash) + (o.owned ? "_owned" : "");
    });

TEST(GarageRule, ATruckBoughtCanBeChosenAtOnceAndBrowsingAwayAndBackForSaleHidesSelectAgain) {
  testing_support::TestWorld t(testing_support::ShippedBuildList());
  t.store->SetInt(keys::Cash, 2500);
  ASSERT_TRUE(t.world->scenes().LoadNow(1));
  t.Frames(1);
  Tap(*t.world, "OnPlaybtnclick");
  Tap(*t.world, "Mode4_TruckParking");
  Tap(*t.world, "OnRightBtnClick");
  Tap(*t.world, "OnRightBtnClick");
  EXPECT_FALSE(CanTap(*t.world, "OnSelectTruck")) << "truck 3, for sale";
  Tap(*t.world, "OnLeftBtnClick");
  EXPECT_FALSE(CanTap(*t.world, "OnSelectTruck")) << "truck 2, for sale";
  ASSERT_TRUE(Tap(*t.world, "OnbuyBtnClick"));
  EXPECT_EQ(t.store->GetInt(keys::Park_Bus2), 1);
  ASSERT_TRUE(Tap(*t.world, "OnSelectTruck"));
  EXPECT_EQ(t.store->GetInt(keys::Bus), 2);
}

}  // namespace
