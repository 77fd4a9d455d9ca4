#pragma once
// Where the tilt scheme's steering comes from: the device's accelerometer
// (SDL's sensor on the desktop and on phones; the page's motion events in the
// browser). Tilt is the device tipped sideways, -1 (full left) to 1 (full
// right); about 35 degrees is full lock. Where a device gives no readings, a
// drag stands in for the tilt (TouchDrag).

#include <memory>
#include <optional>

namespace desktop {

class TiltSensor {
 public:
  virtual ~TiltSensor() = default;
  // The tilt now; none while the device gives no reading.
  virtual std::optional<float> Tilt() = 0;
};

// Full lock at about 35 degrees: gravity's share along the tipped axis is then
// sin(35 degrees), 0.57 of it.
inline constexpr float kFullLockGravityShare = 0.57f;

// The first accelerometer SDL knows of; none when the device has none.
std::unique_ptr<TiltSensor> OpenAccelerometer();

}  // namespace desktop
