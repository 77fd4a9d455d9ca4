// truckgame: the game's entry point. Parses the command line and starts the
// desktop runtime, or the headless one with --headless.

#include "headless/CommandLine.h"

int main(int argc, char** argv) { return headless::RunGame(argc, argv); }
