#pragma once
// Carries the settings of a reminder notification meant to bring the player
// back (title, text, delay in hours). The game schedules no notification: the
// object only keeps itself, and its settings, alive across scene loads. No
// duplicate test is made, so each load of its scene adds one more survivor.

#include <string>

#include "platform/engine/Behaviour.h"

namespace game {

class AndriodMobilePushNotification : public engine::Behaviour {
  TRUCK_COMPONENT(AndriodMobilePushNotification)
 public:
  std::string TitleOfNotification;
  std::string DescriptionNotification;
  double TimeInHours = 0;

  void Start() override;

  static void Describe(engine::Schema<AndriodMobilePushNotification>& s);

 private:
  // Where a local notification would be scheduled; nothing calls it.
  void PushNotificationMessage() {}
};

}  // namespace game
