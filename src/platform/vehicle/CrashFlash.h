#pragma once
// A flash over the picture when the player's truck crashes (CrashSensor): the
// `flash` image shows at once and fades out over `seconds` of real time, the
// brighter the harder the crash (its own colour's alpha at full strength, a
// third of it at the lightest).

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/engine/Ui.h"

namespace engine {

class CrashFlash : public Behaviour {
  TRUCK_COMPONENT(CrashFlash)
 public:
  Ref<Image> flash;
  float seconds = 0.35f;

  void Start() override;
  void Update() override;

  static void Describe(Schema<CrashFlash>& s);

 private:
  float fullAlpha_ = 0;
};

}  // namespace engine
