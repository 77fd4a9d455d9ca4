/*
 * Keeps the camera button's label and pressability in step with the view. A press advances the
 * world's choice and ShowLabel redraws at once; enabling and each update redraw too, so a change
 * made elsewhere also shows.
 */
#include "platform/vehicle/CameraViewButton.h"

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/CameraView.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleFlags.h"

namespace engine {

void CameraViewButton::NextView() {
  CameraViewChoice::Of(world()).Next();
  ShowLabel();
}

// The main view is the enabled full-screen camera of the highest depth.
bool CameraViewButton::FollowCameraOnScreen() {
  const Camera* main = nullptr;
  world().ForEachComponent<Camera>([&](const Camera& camera) {
    // At equal depth the camera met first stays, since only a greater depth replaces it.
    if (camera.isActiveAndEnabled() && !camera.isPictureInPicture() && (!main || camera.depth > main->depth))
      main = &camera;
  });
  return main && main->gameObject().GetComponent<FollowCamera>() && !VehicleFlags::Of(world()).followCamera.cameradrop;
}

void CameraViewButton::ShowLabel() {
  // This comes before the label test, so a button without a label is still switched on and off.
  if (Button* button = gameObject().GetComponent<Button>()) button->interactable = FollowCameraOnScreen();
  if (!label) return;
  std::string text(CameraViewName(CameraViewChoice::Of(world()).view()));
  if (label->text != text) label->text = text;
}

void CameraViewButton::Describe(Schema<CameraViewButton>& s) {
  s.Field("label", &CameraViewButton::label).Method("NextView", &CameraViewButton::NextView);
}

TRUCK_REGISTER(CameraViewButton)

}  // namespace engine
