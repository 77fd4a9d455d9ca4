#pragma once
// The device of a real run in the window: the wall clock, the network
// (reachable unless --offline), and web pages opened in the player's browser
// through SDL (never a shell). In the browser build: the network as the
// browser sees it, and pages opened in a new tab that cannot reach back into
// the game's (noopener). The rest comes from the game's services factory
// (app/GameServices.h).

#include <cstdint>

#include "app/Options.h"
#include "platform/engine/Services.h"

namespace desktop {

// A seed for a game played without --seed: each one is a new game.
uint64_t ClockSeed();

// The services of a run with `options`, whose seed the caller has chosen.
engine::Services MakeDesktopServices(const app::Options& options);

}  // namespace desktop
