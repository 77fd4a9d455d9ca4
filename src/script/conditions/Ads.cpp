// The ads on the device's screen (platform/ads/SandboxScreen.h):
//   ad showing                      a full-screen ad is on screen
//   ad showing A|B [PLACEMENT]      ...from that network (and placement:
//                                   network A's ad unit, network B's placement id)
//   ad none                         no full-screen ad is on screen

#include "platform/ads/Sandbox.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

using engine::ads::AdNetworkId;

struct AdWanted {
  bool showing = true;
  std::optional<AdNetworkId> network;
  std::optional<std::string> placement;

  bool Matches(const std::optional<engine::ads::ScreenAd>& ad) const {
    if (!showing) return !ad;
    return ad && (!network || ad->network == *network) && (!placement || ad->placement == *placement);
  }
};

engine::Expected<Condition::Test> ParseAdOnScreen(const Tokens& args) {
  auto which = ReadChoice(args[0], {"showing", "none"});
  if (!which) return engine::Unexpected(which.error());
  AdWanted wanted;
  wanted.showing = *which == 0;
  if (args.size() > 1) {
    if (!wanted.showing) return engine::Unexpected("ad none takes nothing more");
    auto network = ReadChoice(args[1], {"A", "B"});
    if (!network) return engine::Unexpected(network.error());
    wanted.network = *network == 0 ? AdNetworkId::A : AdNetworkId::B;
    if (args.size() > 2) wanted.placement = args[2].text;
  }
  return Condition::Test([wanted](ScriptRun& run) -> Verdict {
    engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(run.world());
    const std::optional<engine::ads::ScreenAd> none;
    const auto& ad = screen ? screen->showing() : none;
    std::string state = ad ? ad->name() + (ad->network == AdNetworkId::A ? " (unit " + Echo(ad->placement) + ")" : "") +
                                 (ad->rewarded() ? ", a rewarded ad," : "") + " is on screen"
                           : std::string("no full-screen ad is on screen");
    return Judge(wanted.Matches(ad), state);
  });
}

const bool kAdOnScreenRegistered =
    RegisterCondition({"ad", "ad showing [A|B [PLACEMENT]] | ad none", 1, 3, ParseAdOnScreen});

}  // namespace

}  // namespace script
