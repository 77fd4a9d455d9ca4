#pragma once
// The command line of truckgame (see RunGame).

namespace headless {

// Parses the command line and runs the game; returns the exit status.
int RunGame(int argc, char** argv);

}  // namespace headless
