#pragma once
// The device services of a real run in the window: the progress store on disk,
// the wall clock, random numbers, the network (reachable unless --offline), and
// web pages opened in the player's browser through SDL (never a shell).

#include "app/Options.h"
#include "platform/engine/Services.h"

namespace desktop {

// The random numbers follow --seed when one other than the default is given,
// else the clock: each game played is a new one.
engine::Services MakeDesktopServices(const app::Options& options);

}  // namespace desktop
