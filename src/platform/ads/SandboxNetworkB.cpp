// Sandbox network B: a service that initialises with a game id, then loads its
// placements (after a latency, with a fill chance) and reloads each after it
// was shown. The network thread decides initialisation and loads; the state the
// game reads (initialised, ready) and the listener calls live on the main
// thread.

#include "platform/ads/SandboxNetworkB.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine/SeededRandom.h"
#include "platform/engine/World.h"

namespace engine::ads {

// Callbacks under way hold the core through shared_from_this, so it outlives the network object
// while one is pending.
struct SandboxNetworkB::Core : std::enable_shared_from_this<SandboxNetworkB::Core> {
  Core(World& w, std::shared_ptr<SandboxScreen> s, const SandboxConfig& c)
      : world(w), screen(std::move(s)), config(c), random(c.seed * 2 + 2) {}

  // A failed initialisation goes from Running back to No, which lets the game call Initialize
  // again.
  enum class Init { No, Running, Done };
  // The cycle is Idle, Loading, Ready, Showing and back to Idle, whereupon ShowEnded loads the
  // placement again. A load that does not fill returns to Idle.
  enum class Placement { Idle, Loading, Ready, Showing };
  // The listener is a bare pointer, so Notify uses it only while `owner` can be locked and still
  // says it is alive.
  struct Listener {
    NetworkBListener* listener;
    std::weak_ptr<detail::Lifetime> owner;
  };

  World& world;
  std::shared_ptr<SandboxScreen> screen;
  SandboxConfig config;
  std::shared_ptr<DeviceTimeline> timeline = std::make_shared<DeviceTimeline>();
  SeededRandom random;  // the network thread's alone

  // Main thread only.
  Init init = Init::No;
  // An entry appears with the first load of its placement; Ready treats a missing one as not
  // ready.
  std::map<std::string, Placement> placements;
  std::set<std::string> wanted;  // loads asked for before initialisation
  std::vector<Listener> listeners;
  std::vector<ConsentMetaData> metaData;

  void Trace(const std::string& text) { world.Trace("ad", "B " + text); }
  bool Online() const { return world.services().network->Reachable(); }
  bool IsRewarded(const std::string& placementId) const {
    auto& rewarded = config.rewardedPlacementsB;
    return std::find(rewarded.begin(), rewarded.end(), placementId) != rewarded.end();
  }

  // Runs `onMain` on the main thread after `delay`; with `draw`, the network
  // thread first draws whether the request fills and hands the answer over.
  void FromNetwork(double delay, bool draw, std::function<void(bool filled)> onMain) {
    auto self = shared_from_this();
    timeline->After(delay, [self, draw, onMain = std::move(onMain)]() mutable {
      // Without `draw` the generator is left alone and `filled` is false. With it, a fillB of 0.25
      // makes the threshold 250000 on a scale of 1000000.
      bool filled = draw && self->random.Range(0, 1000000) < int(self->config.fillB * 1000000.0);
      self->world.mainThread().Post([onMain = std::move(onMain), filled] { onMain(filled); });
    });
  }

  // Owners are checked right before each call, so a listener whose owner dies during an earlier
  // call is skipped. One added during the round hears the next event first.
  void Notify(const std::function<void(NetworkBListener&)>& call) {
    auto current = listeners;  // a listener may add others
    for (auto& l : current)
      if (auto owner = l.owner.lock(); owner && owner->alive) call(*l.listener);
  }

  void Initialised(bool ok, const std::string& why) {
    if (!ok) {
      init = Init::No;
      Trace("initialisation failed: " + why);
      Notify([&](NetworkBListener& l) { l.OnNetworkBDidError("Initialization failed: " + why); });
      return;
    }
    init = Init::Done;
    Trace("initialised");
    for (auto& p : config.placementsB) wanted.insert(p);
    // Swapping empties `wanted` before any load starts. The configured placements load first, in
    // their configured order, then the others by name. LoadPlacement ignores the repeats: with the
    // default config and an earlier request for "bonus", the second loop starts only "bonus".
    std::set<std::string> toLoad;
    toLoad.swap(wanted);
    for (auto& p : config.placementsB) LoadPlacement(p);
    for (auto& p : toLoad) LoadPlacement(p);
  }

  void LoadPlacement(const std::string& id) {
    // A placement not seen before is created here as Idle, the first enumerator.
    Placement& state = placements[id];
    // A placement that is loading, ready or on screen is left as it is, so repeated requests cost
    // neither a load nor a draw.
    if (state != Placement::Idle) return;
    state = Placement::Loading;
    Trace("load " + id);
    bool online = Online();
    // Being online when asked doubles as the `draw` flag: an offline load comes back unfilled
    // without using up a random number.
    FromNetwork(config.latency, online, [self = shared_from_this(), id, online](bool filled) {
      // After a failure nothing retries by itself; the placement stays Idle until it is asked for
      // again.
      self->placements[id] = filled ? Placement::Ready : Placement::Idle;
      if (filled) {
        self->Trace(id + " ready");
        self->Notify([&](NetworkBListener& l) { l.OnNetworkBReady(id); });
        return;
      }
      std::string why = online ? "No fill for placement " + id : "Network unreachable, placement " + id;
      self->Trace(why);
      self->Notify([&](NetworkBListener& l) { l.OnNetworkBDidError(why); });
    });
  }

  bool Ready(const std::string& id) const {
    auto it = placements.find(id);
    return init == Init::Done && it != placements.end() && it->second == Placement::Ready;
  }

  // A placement that never loaded, or any placement before initialisation, fails the readiness
  // check and is reported through ShowFailed.
  void Show(const std::string& id) {
    Trace("show " + id);
    if (!Ready(id)) return ShowFailed(id, "Placement " + id + " is not ready");
    auto self = shared_from_this();
    uint64_t presentation =
        screen->Present({AdNetworkId::B, IsRewarded(id) ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial, id},
                        [self, id](AdOutcome outcome) { self->ShowEnded(id, outcome); });
    if (!presentation) return ShowFailed(id, "Another ad is on screen");
    // While Showing, the placement is not ready and cannot be reloaded.
    placements[id] = Placement::Showing;
    // Listeners hear the start before the game is paused. If the ad has ended by then, the screen
    // ignores the old presentation number.
    FromNetwork(0, false, [self, id, presentation](bool) {
      self->Trace(id + " started");
      self->Notify([&](NetworkBListener& l) { l.OnNetworkBDidStart(id); });
      self->screen->EnterBackground(presentation);
    });
  }

  // Reports an error and then a finish with Failed, so code waiting for the finish is always
  // released. The placement keeps its state: one refused because the screen was taken is still
  // Ready.
  void ShowFailed(const std::string& id, const std::string& why) {
    FromNetwork(0, false, [self = shared_from_this(), id, why](bool) {
      self->Trace(why);
      self->Notify([&](NetworkBListener& l) { l.OnNetworkBDidError(why); });
      self->Trace(id + " finished (failed)");
      self->Notify([&](NetworkBListener& l) { l.OnNetworkBDidFinish(id, ShowResult::Failed); });
    });
  }

  // Closing an interstitial video is seeing it through; closing a rewarded one
  // before its end is leaving it early.
  ShowResult ResultOf(const std::string& id, AdOutcome outcome) const {
    // With the default config, closing "video" gives Finished, while closing "Rewarded_Android"
    // gives Skipped. An outcome of Skipped stays Skipped for both.
    if (outcome == AdOutcome::Watched) return ShowResult::Finished;
    if (outcome == AdOutcome::Closed && !IsRewarded(id)) return ShowResult::Finished;
    return ShowResult::Skipped;
  }

  void ShowEnded(const std::string& id, AdOutcome outcome) {
    ShowResult result = ResultOf(id, outcome);
    FromNetwork(0, false, [self = shared_from_this(), id, result](bool) {
      // Idle comes first because LoadPlacement refuses any other state. If a listener asks for the
      // placement again while hearing the finish, that load counts and the call below does
      // nothing.
      self->placements[id] = Placement::Idle;
      self->Trace(id + (result == ShowResult::Finished ? " finished (watched)" : " finished (skipped)"));
      self->Notify([&](NetworkBListener& l) { l.OnNetworkBDidFinish(id, result); });
      self->LoadPlacement(id);
    });
  }
};

SandboxNetworkB::SandboxNetworkB(const SandboxConfig& config, World& world, std::shared_ptr<SandboxScreen> screen)
    : core_(std::make_shared<Core>(world, std::move(screen), config)) {}

// Clearing drops the end callback, which holds this core while the core holds the screen; left in
// place, the two would keep each other alive.
SandboxNetworkB::~SandboxNetworkB() {
  core_->timeline->Stop();
  core_->screen->Clear();
}

bool SandboxNetworkB::IsSupported() const { return core_->config.supportedB; }
bool SandboxNetworkB::IsInitialized() const { return core_->init == Core::Init::Done; }
bool SandboxNetworkB::IsReady() const { return core_->Ready(core_->config.defaultPlacementB); }
bool SandboxNetworkB::IsReady(const std::string& placementId) const { return core_->Ready(placementId); }
void SandboxNetworkB::Show(const std::string& placementId) { core_->Show(placementId); }

void SandboxNetworkB::Initialize(const std::string& gameId, bool testMode) {
  core_->Trace("initialise game \"" + gameId + "\"" + (testMode ? " in test mode" : ""));
  // The request is traced even when it is ignored, which happens on an unsupported platform and
  // while initialisation is running or done.
  if (!core_->config.supportedB || core_->init != Core::Init::No) return;
  core_->init = Core::Init::Running;
  // Sampled at the request, as for loads. An empty game id is also reported only after the
  // latency, and being offline takes precedence over it.
  bool online = core_->Online();
  auto core = core_;
  core_->FromNetwork(core_->config.latency, false, [core, online, gameId](bool) {
    if (!online) return core->Initialised(false, "network unreachable");
    if (gameId.empty()) return core->Initialised(false, "no game id");
    core->Initialised(true, "");
  });
}

void SandboxNetworkB::Load(const std::string& placementId) {
  // Requests made too early wait in a set, so repeats collapse into one, and they survive a failed
  // initialisation until one succeeds.
  if (core_->init != Core::Init::Done) {
    core_->Trace("load " + placementId + " after initialisation");
    core_->wanted.insert(placementId);
    return;
  }
  core_->LoadPlacement(placementId);
}

void SandboxNetworkB::AddListener(NetworkBListener& listener, const Object& owner) {
  auto& list = core_->listeners;
  // Listeners are matched by address, and the owner given at the first registration is the one
  // that counts.
  bool known = std::any_of(list.begin(), list.end(), [&](auto& l) { return l.listener == &listener; });
  if (!known) list.push_back({&listener, owner.lifetime()});
}

// Each call adds a record, also for a category already set. Here the consent is only traced and
// kept; it does not affect loads or shows.
void SandboxNetworkB::SetMetaData(const ConsentMetaData& metaData) {
  std::string values;
  for (auto& [k, v] : metaData.values) values += " " + k + "=" + v;
  core_->Trace("consent " + metaData.category + values);
  core_->metaData.push_back(metaData);
}

const std::vector<ConsentMetaData>& SandboxNetworkB::metaData() const { return core_->metaData; }
std::shared_ptr<DeviceTimeline> SandboxNetworkB::timeline() const { return core_->timeline; }

}  // namespace engine::ads
