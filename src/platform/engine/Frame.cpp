// The frame loop; the order of its steps is documented in Frame.h.

#include "platform/engine/Frame.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

template <class Step>
void World::ForEachLive(ComponentList list, std::string_view name, Step&& step) {
  // Components added during the loop join it; removed ones are passed over.
  index_.ForEachIn(list, [&](Component& c) {
    if (c.live_ && c.started_) Invoke(c, name, [&] { step(c); });
  });
}

void World::RunStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (Ref<Component>& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->live_ && !c->started_) {
        c->started_ = true;
        Invoke(*c, "Start", [&] { c->Start(); });
      }
    }
  }
}

void World::StepFrame(double realDelta) {
  time_.BeginFrame(realDelta);

  // 2. The main-thread queue.
  mainThread_.Drain([this](const std::function<void()>& callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      log().Write(std::string("Error in a main-thread callback: ") + e.what());
    }
  });

  // 3. Start.
  RunStarts();

  // 4. Fixed steps: FixedUpdate, physics and its events.
  for (int steps = 0; time_.fixedTime_ + Time::kFixedDeltaTime <= time_.time_ + time_.Tolerance(); ++steps) {
    if (steps == Time::kMaxFixedStepsPerFrame) {
      time_.DropFixedBacklog();
      break;
    }
    time_.fixedTime_ += Time::kFixedDeltaTime;
    time_.inFixedStep_ = true;
    ForEachLive(ComponentList::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    physics_->Step(float(Time::kFixedDeltaTime));
    time_.inFixedStep_ = false;
  }

  // 5. Update.
  ForEachLive(ComponentList::Update, "Update", [](Component& c) { c.Update(); });

  // 6. Timed sequences and scheduled calls.
  sequences_.RunDue();

  // 7. LateUpdate.
  ForEachLive(ComponentList::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });

  // 8. The scene load asked for during the frame.
  scenes_.ApplyPendingLoad();
  CollectGarbage();
}

}  // namespace engine

namespace engine {

void World::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  ForEachLive(ComponentList::All, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
