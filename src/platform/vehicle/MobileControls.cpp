#include "platform/vehicle/MobileControls.h"

namespace engine {

MobileControls& MobileControls::Instance() {
  static MobileControls instance;
  return instance;
}

void MobileControls::SetMobileControlScheme(int scheme) {
  if (scheme < 0 || scheme > 3) return;
  scheme_ = static_cast<ControlScheme>(scheme);
  ++selections_;
}

void MobileControls::Reset() { *this = MobileControls(); }

}  // namespace engine
