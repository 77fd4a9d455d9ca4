#pragma once
// The HUD's camera button: a press goes on to the next camera view
// (CameraView.h), and `label` names the view on screen now, so the player
// knows where each press has taken them. While another camera than the follow
// camera fills the screen (a level's completion camera), or the follow camera
// holds the unloading view, a press would show nothing, so the button on its
// object is not pressable then.

#include "platform/engine/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/engine/Ui.h"

namespace engine {

class CameraViewButton : public Behaviour {
  TRUCK_COMPONENT(CameraViewButton)
 public:
  Ref<Text> label;

  void OnEnable() override { ShowLabel(); }
  void Update() override { ShowLabel(); }
  // Button handler.
  void NextView();

  static void Describe(Schema<CameraViewButton>& s);

 private:
  void ShowLabel();
  bool FollowCameraOnScreen();
};

}  // namespace engine
