#pragma once
// The platform the game believes it runs on (Services.h).

#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, LinuxPlayer, WindowsPlayer, OSXPlayer };
std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace engine
