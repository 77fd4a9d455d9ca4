#pragma once
// What the truck's two sensor scripts share: an extra view camera and its mirror
// object, switched on and off together. CameraChange (front) and
// CamerachangeBack (rear) decide when.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class SensorCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> FrontCam;
  engine::Ref<engine::GameObject> mirror;

 protected:
  void ShowView(bool on) {
    FrontCam->SetEnabled(on);
    mirror->SetActive(on);
  }
};

}  // namespace game
