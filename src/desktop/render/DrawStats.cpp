/*
 * Holds the one draw counter that callers share by reference.
 */
#include "desktop/render/DrawStats.h"

namespace desktop {

DrawStats& FrameDrawStats() {
  static DrawStats stats;
  return stats;
}

}  // namespace desktop
