/*
 * Lists the camera's fields for the schema and registers the class; nothing is drawn or computed
 * here.
 */
#include "platform/engine/Camera.h"

#include "platform/scene/Schema.h"

namespace engine {

void Camera::Describe(Schema<Camera>& s) {
  s.Field("depth", &Camera::depth)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("viewportPos", &Camera::viewportPos)
      .Field("viewportSize", &Camera::viewportSize)
      .Field("background", &Camera::background);
}

TRUCK_REGISTER(Camera)

}  // namespace engine
