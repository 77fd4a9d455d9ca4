/*
 * Ignores its arguments, writes one line to stderr and returns 2.
 */
#include "headless/CommandLine.h"

#include <cstdio>

namespace headless {

int RunGame(int, char**) {
  std::fprintf(stderr, "truckgame: not built yet\n");
  return 2;
}

}  // namespace headless
