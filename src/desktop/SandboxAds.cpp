/*
 * Gives the overlay two callbacks, one that reads which ad the sandbox screen is showing and one
 * that passes the player's way of ending it back to that screen.
 */
#include "desktop/SandboxAds.h"

#include "desktop/ui/AdOverlay.h"
#include "platform/ads/Sandbox.h"

namespace desktop {

namespace {

engine::ads::AdOutcome OutcomeOf(AdEnd how) {
  switch (how) {
    case AdEnd::Closed: return engine::ads::AdOutcome::Closed;
    case AdEnd::Watched: return engine::ads::AdOutcome::Watched;
    case AdEnd::Skipped: return engine::ads::AdOutcome::Skipped;
  }
  return engine::ads::AdOutcome::Closed;
}

}  // namespace

// The callbacks hold `world` by reference, so it must outlive their last use.
void ConnectAds(engine::World& world, AdOverlay& overlay) {
  // Looked up at each use: the networks may be put in place after the window opens.
  overlay.Connect({[&world]() -> std::optional<std::string> {
                     engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(world);
                     return screen ? screen->showing() : std::nullopt;
                   },
                   [&world](AdEnd how) {
                     engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(world);
                     // With no sandbox screen nothing is ended and the answer is false.
                     return screen && screen->End(OutcomeOf(how));
                   }});
}

}  // namespace desktop
