#pragma once
// One of the device services (Services.h).

#include <chrono>

namespace engine {

// Local wall-clock time of the device.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

}  // namespace engine
