/*
 * Turns a platform value into fixed text; a value outside the four falls past the switch and gives
 * "Unknown".
 */
#include "platform/engine/RuntimePlatform.h"

namespace engine {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  return "Unknown";
}

}  // namespace engine
