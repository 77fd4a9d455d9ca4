/*
 * Carries its object over scene loads from Start onwards and lets a scene set the title, text and
 * delay by field name; the code here reads none of the three.
 */
#include "device/AndriodMobilePushNotification.h"

#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

void AndriodMobilePushNotification::Start() { world().DontDestroyOnLoad(gameObject()); }

void AndriodMobilePushNotification::Describe(engine::Schema<AndriodMobilePushNotification>& s) {
  s.Field("TitleOfNotification", &AndriodMobilePushNotification::TitleOfNotification)
      .Field("DescriptionNotification", &AndriodMobilePushNotification::DescriptionNotification)
      .Field("TimeInHours", &AndriodMobilePushNotification::TimeInHours);
}

TRUCK_REGISTER(AndriodMobilePushNotification)

}  // namespace game
