// Coins that arrive while the shipped menu is on screen (a rewarded video
// pays them) are told beside the coin counter, for a moment; coins spent on a
// truck are not.

#include <gtest/gtest.h>

#include <string>

#include "MenuTesting.h"
#include "platform/engine/Ui.h"
#include "progress/ProgressKeys.h"

namespace keys = game::keys;

namespace {

TEST(CoinsArrival, ARewardIsToldBesideTheCounterAndASpendingIsNot) {
  testing_support::TestWorld t(testing_support::ShippedBuildList());
  t.store->SetInt(keys::Cash, 1500);
  ASSERT_TRUE(t.world->scenes().LoadNow(1));
  t.Frames(1);
  engine::GameObject& notice = t.Object("Canvas/MainMenu/MainCoins/CoinsArrived");
  EXPECT_FALSE(notice.activeSelf()) << "the coins held at the start are no news";
  t.store->SetInt(keys::Cash, 2500);  // as the rewarded video pays
  t.Frames(1);
  ASSERT_TRUE(notice.activeSelf());
  EXPECT_EQ(t.Get<engine::Text>("Canvas/MainMenu/MainCoins/CoinsArrived/CoinsArrivedText").text, "+1000 COINS");
  t.Seconds(3);
  EXPECT_FALSE(notice.activeSelf()) << "a moment";
  // In the garage, a truck bought says nothing.
  ASSERT_TRUE(menu_testing::Tap(*t.world, "OnPlaybtnclick"));
  ASSERT_TRUE(menu_testing::Tap(*t.world, "Mode3_TruckParking"));
  ASSERT_TRUE(menu_testing::Tap(*t.world, "OnRightBtnClick"));
  ASSERT_TRUE(menu_testing::Tap(*t.world, "OnbuyBtnClick"));
  t.Frames(1);
  EXPECT_EQ(t.store->GetInt(keys::Cash), 500);
  EXPECT_FALSE(t.Object("Canvas/TruckSelection/GarageCoins/CoinsArrived").activeSelf());
}

}  // namespace
