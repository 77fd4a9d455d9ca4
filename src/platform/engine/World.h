#pragma once
// The world: everything one run of the game holds. Its scenes and surviving
// objects, the clocks, the sequence runner, the physics world, the services and
// the main-thread queue. The runtimes (desktop, headless) and tests drive it one
// frame at a time with StepFrame(); the frame's steps are listed in Frame.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CanvasScreen.h"
#include "platform/engine/ComponentIndex.h"
#include "platform/engine/Frame.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/core/ObjectHost.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SequenceRunner.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldState.h"

namespace engine {

class PhysicsWorld;

class World : public ObjectHost {
 public:
  World(Services services, BuildList buildList = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- the frame -----------------------------------------------------------
  // Loads build index 0 (the splash scene). False when it cannot be loaded.
  bool Boot() { return scenes_.LoadNow(0); }
  // Runs frame steps 2 to 8 for a frame of `realDelta` seconds of real time.
  void StepFrame(double realDelta);
  // The application goes to the background (true) or comes back (false): every
  // live component hears OnApplicationPause. Runtimes stop stepping frames while
  // the application is in the background.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // The device's own time goes on, with or without frames (an ad on screen
  // holds the game in the background). Runtimes call this before every frame and
  // for every stretch of time without one; services that run beside the game
  // (the sandbox ad networks) hear it through their tickers.
  void TickDevice(double realSeconds) {
    for (auto& ticker : deviceTickers_) ticker(realSeconds);
  }
  void AddDeviceTicker(std::function<void(double realSeconds)> ticker) { deviceTickers_.push_back(std::move(ticker)); }

  // Notable events for the transcript and diagnostics ("ad", "request banner A").
  void Trace(std::string_view kind, std::string text) {
    for (auto& listener : traceListeners_) listener(kind, text);
  }
  void AddTraceListener(std::function<void(std::string_view kind, const std::string& text)> listener) {
    traceListeners_.push_back(std::move(listener));
  }

  // --- parts -----------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  SequenceRunner& sequences() { return sequences_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  PhysicsWorld& physics() { return *physics_; }
  const PhysicsWorld& physics() const { return *physics_; }
  Services& services() { return services_; }
  ProgressStore& store() { return *services_.store; }
  DebugLog& log() { return *services_.log; }
  ToastSink& toasts() { return *services_.toasts; }

  // The screen the canvas is shown on (CanvasScreen.h): where every UI element
  // lies, for the runtime that draws and presses them and for play scripts
  // alike. The reference 1280x720 until a runtime says otherwise (a window
  // as it is resized, a page as the browser lays it out).
  const CanvasScreen& screen() const { return screen_; }
  void SetScreen(const CanvasScreen& screen) { screen_ = screen; }

  // What the vehicle package and the game keep for this run (WorldState.h):
  // the one T of this world, as VehicleFlags::Of(world) or
  // SessionFlags::Of(world) hand it out.
  template <class T>
  T& state() {
    return state_.Get<T>();
  }

  // The audio volume of the run, 0 to 1 (kept across scene loads).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

  // --- objects ---------------------------------------------------------------
  Scene& activeScene() { return *activeScene_; }
  const Scene& activeScene() const { return *activeScene_; }
  Scene& survivors() { return *survivors_; }
  const Scene& survivors() const { return *survivors_; }
  // An object of the active scene or of the surviving ones, by name or path.
  GameObject* Find(std::string_view nameOrPath) const;
  // Component look-ups by class, through the world's index (ComponentIndex.h):
  // each costs what it finds. T may be a base class (Collider finds every
  // BoxCollider, Behaviour every script). Results come in load order:
  // surviving objects first, then the active scene in file order. A component
  // counts from the moment it joins the world (its scene live) until it is
  // destroyed, active or not.
  //
  // Live components of class T.
  template <class T>
  std::vector<T*> FindAll() const {
    return index_.FindAll<T>();
  }
  // Calls `visit(T&)` for each, without building a list: the desktop renderer
  // and mixer walk them every frame. Components added during the walk are not
  // visited, nor those destroyed before their turn.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    index_.ForEach<T>(std::forward<F>(visit));
  }
  // The first component of class T for which `accept(T&)` holds, or nullptr.
  template <class T, class Accept>
  T* FindFirst(Accept&& accept) const {
    return index_.FindFirst<T>(std::forward<Accept>(accept));
  }
  template <class T>
  T* FindFirst() const {
    return index_.FindFirst<T>([](const T&) { return true; });
  }
  // Live components whose class scenes know as `typeName` (play scripts look
  // scripts up by class name).
  std::vector<Component*> FindAllByType(std::string_view typeName) const { return index_.FindAllByType(typeName); }

  // Destroys an object with its children, or one component: they get OnDisable
  // and OnDestroy now and test dead at once; the memory goes at the end of the
  // frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps the root of `object` (and everything under it) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // --- physics events --------------------------------------------------------
  // Deliver a trigger or contact event to the components of `receiver`, the
  // object of the collider that took part, with the other collider. The physics
  // world calls these after each step; tests call them to raise events without
  // physics.
  void SendTriggerEnter(GameObject& receiver, Collider& other);
  void SendTriggerStay(GameObject& receiver, Collider& other);
  void SendTriggerExit(GameObject& receiver, Collider& other);
  void SendCollisionEnter(GameObject& receiver, Collision& collision);
  void SendCollisionStay(GameObject& receiver, Collision& collision);
  void SendCollisionExit(GameObject& receiver, Collision& collision);

  // --- calls into scripts ----------------------------------------------------
  // Runs `body` as step `step` of `component`. An exception (a missing scene
  // reference, say) is caught here and logged with the script and object it
  // came from; the game goes on.
  template <class F>
  void Invoke(Component& component, std::string_view step, F&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      ReportFailure(component, step, e.what());
    }
  }
  void InvokeScheduled(Behaviour& owner, const std::function<void()>& call);
  void ReportFailure(const Component& component, std::string_view step, std::string_view what) override;

  // --- used by the engine's own parts ----------------------------------------
  void InstallScene(std::unique_ptr<Scene> scene);  // unloads the active scene first
  void OnActiveChanged(GameObject& object) override;
  void OnAttached(Component& component) override;
  void OnEnabledChanged(Component& component) override;
  // The placement of a watched object changed (GameObject::WatchPlacement).
  void OnPlacementChanged(GameObject& object) override;

 private:
  void GoLive(Scene& scene);
  void Register(Component& component);
  void Unregister(Component& component);
  void Reconcile(Component& component);
  void UpdateActiveFlags(GameObject& object, bool parentActive);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void Retire(const std::vector<GameObject*>& objects);
  void UnloadScene(Scene& scene);
  void CollectGarbage();
  void RunStarts();
  template <class Step>
  void ForEachLive(ComponentList list, std::string_view name, Step&& step);
  template <class Event>
  void Deliver(GameObject& receiver, std::string_view name, Event&& event);

  // First, so that it outlasts the scenes: their components still reach it
  // while the world unloads them.
  WorldState state_;
  Time time_;
  Services services_;
  MainThreadQueue mainThread_;
  SequenceRunner sequences_;
  SceneManager scenes_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> activeScene_;

  ComponentIndex index_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<GameObject*> deadObjects_;
  std::vector<Component*> deadComponents_;
  bool applicationPaused_ = false;
  float masterVolume_ = 1.0f;
  CanvasScreen screen_;
  std::vector<std::function<void(double)>> deviceTickers_;
  std::vector<std::function<void(std::string_view, const std::string&)>> traceListeners_;
};

}  // namespace engine
