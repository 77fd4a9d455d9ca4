/*
 * Tests in LateUpdate whether the truck in play is still inside a rectangle and moves it back when
 * it is not. Start gathers the goals beforehand. Each LateUpdate first ends an outdated hold, runs
 * down the notice, records a reached goal and remembers a new truck's rig, and only then tests the
 * edge. PutBack relies on what those steps recorded, and leaves behind the state that HoldsFails
 * and the notice countdown read on later frames.
 */
#include "objectives/PlayArea.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"
#include "platform/vehicle/Route.h"
#include "platform/engine/World.h"

namespace game {

void PlayArea::Start() { goals_.Collect(world(), gameObject().parent()); }

bool PlayArea::Contains(engine::Vec3 world, float margin) const {
  // In local space the rectangle is centred on zero, so a `size.x` of 100 allows x from -50 to 50,
  // and a margin of 5 narrows that to -45 to 45. Height is ignored.
  engine::Vec3 local = transform().InverseTransformPoint(world);
  return std::fabs(local.x) <= size.x / 2 - margin && std::fabs(local.z) <= size.z / 2 - margin;
}

PlayArea* PlayArea::Of(engine::World& world) {
  return world.FindFirst<PlayArea>([](const PlayArea& area) { return area.isActiveAndEnabled(); });
}

bool PlayArea::HoldsFails() const {
  if (!putBack_ || !putBack_->activeInHierarchy()) return false;
  // Only ground distance counts, so a truck settling vertically keeps its hold. A move of 0.3 by
  // 0.4 m is 0.5 m, still under the default 1 m.
  engine::Vec3 moved = putBack_->transform().position() - putAt_;
  return std::hypot(moved.x, moved.z) < holdDistance;
}

void PlayArea::LateUpdate() {
  // Once it has moved, the hold is over for good: coming back to the place
  // it was put does not bring it back.
  if (putBack_ && !HoldsFails()) putBack_.reset();
  if (noticeLeft_ > 0) {
    noticeLeft_ -= time().unscaledDeltaTime();
    if (noticeLeft_ <= 0 && notice) notice->SetActive(false);
  }
  // Recorded before the edge test, so a goal reported in this same frame is already the place to
  // go back to.
  if (const LevelGoals::Goal* reached = goals_.Reached()) lastReached_ = reached->object;
  engine::GameObject* truck = engine::FirstActive(trucks);
  if (!truck) return;
  // Comes before the kinematic check below, so the rig is remembered even while the truck is held.
  if (truck != rigOf_.get()) RememberRig(*truck);
  auto* body = truck->GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic() || Contains(truck->transform().position())) return;
  PutBack(*truck);
}

void PlayArea::RememberRig(engine::GameObject& truck) {
  rigOf_ = &truck;
  rig_.clear();
  std::vector<engine::GameObject*> below(truck.children().begin(), truck.children().end());
  // `below` grows while it is walked, which reaches every depth under the truck. The loop uses an
  // index because inserting can invalidate iterators.
  for (size_t i = 0; i < below.size(); ++i) {
    engine::GameObject* o = below[i];
    below.insert(below.end(), o->children().begin(), o->children().end());
    if (o->GetComponent<engine::Rigidbody>())
      rig_.push_back({o, o->transform().localPosition(), o->transform().localRotation()});
  }
}

// The rig stands still where it is put: the truck's body and any trailer's.
void PlayArea::PutBack(engine::GameObject& truck) {
  engine::GameObject* place = lastReached_ ? lastReached_.get() : start.get();
  if (!place) return;
  engine::Vec3 at = place->transform().position();
  // The truck keeps its own height; only x and z come from the place.
  truck.transform().SetPosition({at.x, truck.transform().position().y, at.z});
  truck.transform().SetRotation(engine::Quat::Yaw(HeadingAt(*place)));
  auto stop = [](engine::GameObject& o) {
    if (auto* body = o.GetComponent<engine::Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity(0);
    }
  };
  stop(truck);
  // Local placements follow the truck's new pose, so these bodies need no world positions of their
  // own.
  for (Placement& p : rig_) {
    if (!p.object) continue;
    p.object->transform().SetLocalPosition(p.localPosition);
    p.object->transform().SetLocalRotation(p.localRotation);
    stop(*p.object);
  }
  // ParkingJudge compares this count across its fail delay and drops the fail if it changed.
  ++resets_;
  putBack_ = &truck;
  putAt_ = truck.transform().position();
  if (noticeText) noticeText->text = lastReached_ ? kBackAtGoal : kBackAtStart;
  if (notice) notice->SetActive(true);
  noticeLeft_ = noticeSeconds;
  Log("The truck left the course and was put back at \"" + place->name() + "\"");
}

// The route of the level this area belongs to, where it passes `place`.
float PlayArea::HeadingAt(const engine::GameObject& place) const {
  const engine::GameObject* level = gameObject().parent();
  const engine::Route* route = level ? level->GetComponentInChildren<engine::Route>() : nullptr;
  RoutePath line = route ? RoutePath::Of(*route) : RoutePath();
  if (line.empty()) return place.transform().rotation().YawDegrees();
  return line.TruckYawAt(line.Nearest(place.transform().position()));
}

void PlayArea::Describe(engine::Schema<PlayArea>& s) {
  s.Field("trucks", &PlayArea::trucks)
      .Field("size", &PlayArea::size)
      .Field("start", &PlayArea::start)
      .Field("notice", &PlayArea::notice)
      .Field("noticeText", &PlayArea::noticeText)
      .Field("noticeSeconds", &PlayArea::noticeSeconds)
      .Field("holdDistance", &PlayArea::holdDistance);
}

TRUCK_REGISTER(PlayArea)

}  // namespace game
