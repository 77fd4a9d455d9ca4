#pragma once
// The desktop runtime: the game in a window, played by a person, or playing a
// script by itself (--script) at the speed a person would watch it.

#include "desktop/LaunchOptions.h"

namespace desktop {

// Returns the exit status: 0 after a normal quit, 2 when the game cannot start
// (no display: the message points to --headless).
int Run(const LaunchOptions& options);

// Milliseconds from the process start to now (the first-frame measurement).
double MillisecondsSinceStart();

}  // namespace desktop
