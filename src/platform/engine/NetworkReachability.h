#pragma once
// One of the device services (Services.h).


namespace engine {

// Whether the device has a network connection.
class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual bool Reachable() const = 0;
};

}  // namespace engine
