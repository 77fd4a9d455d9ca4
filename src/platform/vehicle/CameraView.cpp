#include "platform/vehicle/CameraView.h"

namespace engine {

CameraViewChoice& CameraViewChoice::Instance() {
  static CameraViewChoice instance;
  return instance;
}

}  // namespace engine
