// truckgame: the game's entry point. The command line decides between the
// desktop runtime (a window) and the headless one (--headless, play scripts).

#include "headless/CommandLine.h"

#if TRUCK_HAS_DESKTOP
namespace desktop {
int Run(const headless::Options& options);
}
constexpr headless::DesktopEntry kDesktop = &desktop::Run;
#else
constexpr headless::DesktopEntry kDesktop = nullptr;
#endif

int main(int argc, char** argv) { return headless::RunGame(argc, argv, kDesktop); }
