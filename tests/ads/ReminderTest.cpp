// The reminder object keeps itself across scene loads, without a duplicate
// test, and schedules nothing.

#include <gtest/gtest.h>

#include "device/AndriodMobilePushNotification.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

namespace {

// Scene 0 brings a reminder that outlives the move to scene 1. Loading scene 0 again brings
// another, and since neither gives way, two remain.
TEST(Reminder, LoadingItsSceneTwiceLeavesTwoSurvivorsWithTheirSettings) {
  testing_support::TestWorld t(testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/ads/reminder"));
  ASSERT_TRUE(t.world->Boot());
  t.Frames(1);
  t.world->scenes().LoadScene(1);
  t.Frames(1);
  t.world->scenes().LoadScene(0);
  t.Frames(2);
  auto reminders = t.world->FindAll<game::AndriodMobilePushNotification>();
  ASSERT_EQ(reminders.size(), 2u);
  for (auto* r : reminders) {
    // Both must have moved to the survivors' scene, or the next load would take them away with
    // their own.
    EXPECT_EQ(&r->gameObject().scene(), &t.world->survivors());
    EXPECT_EQ(r->TitleOfNotification, "Your truck is waiting");
    EXPECT_EQ(r->TimeInHours, 24.0);
  }
  EXPECT_TRUE(t.world->toasts().shown().empty());
  EXPECT_TRUE(t.logLines().empty());
}

}  // namespace
