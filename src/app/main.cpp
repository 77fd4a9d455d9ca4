// truckgame: the game's entry point. The command line decides between the
// desktop runtime (a window) and the headless one (--headless, play scripts).

#include "app/CommandLine.h"

#if TRUCK_HAS_DESKTOP
namespace desktop {
int Run(const app::Options& options);
}
constexpr app::DesktopEntry kDesktop = &desktop::Run;
#else
constexpr app::DesktopEntry kDesktop = nullptr;
#endif

int main(int argc, char** argv) { return app::RunGame(argc, argv, kDesktop); }
