#include "platform/vehicle/CameraViewButton.h"

#include <string>

#include "platform/scene/Schema.h"
#include "platform/vehicle/CameraView.h"

namespace engine {

void CameraViewButton::NextView() {
  CameraViewChoice::Instance().Next();
  ShowLabel();
}

void CameraViewButton::ShowLabel() {
  if (!label) return;
  std::string text(CameraViewName(CameraViewChoice::Instance().view()));
  if (label->text != text) label->text = text;
}

void CameraViewButton::Describe(Schema<CameraViewButton>& s) {
  s.Field("label", &CameraViewButton::label).Method("NextView", &CameraViewButton::NextView);
}

TRUCK_REGISTER(CameraViewButton)

}  // namespace engine
