#pragma once
// The device services of a real run in the window: the progress store on disk,
// the wall clock, random numbers, the network (reachable unless --offline), and
// web pages opened in the player's browser through SDL (never a shell).

#include "desktop/LaunchOptions.h"
#include "platform/engine/Services.h"

namespace desktop {

engine::Services MakeDesktopServices(const LaunchOptions& options);

}  // namespace desktop
