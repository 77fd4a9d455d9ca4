#pragma once
// The command line of truckgame:
//
//   truckgame [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--offline]
//             [--fill-a P] [--fill-b P] [--ad-latency S] [--screenshot FILE]
//             [--check-scenes] [--scenes DIR] [--frames N]
//
// A flag that is not known, a number out of range (a fill chance outside 0 to
// 1, a negative latency) or a file that does not exist is reported in one line
// on stderr, with exit status 2.

#include <optional>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace app {

// The desktop runtime's entry, when the build has one (main passes it in).
using DesktopEntry = int (*)(const Options& options);

struct ParsedCommandLine {
  std::optional<Options> options;  // none: exit with `status` (after --help, or an error)
  int status = 0;
};

// Parses argv; help and errors are written to `out` and `err`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Parses the command line and runs the game: --check-scenes checks the scenes,
// --headless plays headless, anything else starts the desktop runtime. A build
// without one (desktop == nullptr) says so and plays headless when a script is
// given. Returns the exit status.
int RunGame(int argc, char** argv, DesktopEntry desktop = nullptr);

}  // namespace app
