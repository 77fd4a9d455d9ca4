#pragma once
// The desktop runtime: the game in a window, played by a person, or playing a
// play script by itself (--script) at the pace a person would watch it, through
// the headless runtime's interpreter with this window drawing every frame.

namespace app {
struct Options;
}

namespace desktop {

// Returns the exit status: the script's (0, 1 or 2) with --script, else 0
// after a normal quit; 2 when the game cannot start (no display: the message
// points to --headless).
int Run(const app::Options& options);

// Milliseconds from the process start to now (the first-frame measurement).
double MillisecondsSinceStart();

}  // namespace desktop
