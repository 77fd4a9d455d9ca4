#include "desktop/SandboxAds.h"

#include "desktop/AdOverlay.h"

namespace desktop {

void ConnectAds(engine::World&, AdOverlay&) {}

}  // namespace desktop
