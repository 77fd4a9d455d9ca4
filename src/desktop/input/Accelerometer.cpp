#include <SDL.h>

#include <algorithm>

#include "desktop/input/TiltSensor.h"

namespace desktop {

namespace {

class Accelerometer final : public TiltSensor {
 public:
  explicit Accelerometer(SDL_Sensor* sensor) : sensor_(sensor) {}
  ~Accelerometer() override { SDL_SensorClose(sensor_); }

  std::optional<float> Tilt() override {
    // Gravity along the device's x axis: held flat it is 0, tipped fully to a
    // side it is g.
    float data[3] = {};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return std::nullopt;
    return std::clamp(-data[0] / (SDL_STANDARD_GRAVITY * kFullLockGravityShare), -1.0f, 1.0f);
  }

 private:
  SDL_Sensor* sensor_;
};

}  // namespace

std::unique_ptr<TiltSensor> OpenAccelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
      if (SDL_Sensor* sensor = SDL_SensorOpen(i)) return std::make_unique<Accelerometer>(sensor);
  return nullptr;
}

}  // namespace desktop
