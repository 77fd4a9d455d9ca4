#include "platform/physics/BodyOverlaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ErrorContext.h"

namespace engine {

namespace body_overlaps {
namespace {

// Overlaps shallower than this are bodies standing against each other.
constexpr float kTouching = 0.01f;
// Overlaps told one by one; the rest are counted.
constexpr size_t kTold = 8;

struct Candidate {
  const GameObject* object;
  int order;                                     // in the file
  std::vector<const GameObject*> inactiveAbove;  // from the root down
};

// A solid collider's box in the ground plane: (x, z) as a Vec2.
struct Footprint {
  int body;  // index of its candidate
  Vec2 centre, axisX, axisZ, half;
  float minX, maxX, minZ, maxZ;
};

float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// How far two footprints overlap along the axis where they overlap least
// (separating axes); 0 or less: apart.
float OverlapDepth(const Footprint& a, const Footprint& b) {
  Vec2 between = b.centre - a.centre;
  float depth = 1e30f;
  for (Vec2 n : {a.axisX, a.axisZ, b.axisX, b.axisZ}) {
    float reachA = a.half.x * std::fabs(Dot2(a.axisX, n)) + a.half.y * std::fabs(Dot2(a.axisZ, n));
    float reachB = b.half.x * std::fabs(Dot2(b.axisX, n)) + b.half.y * std::fabs(Dot2(b.axisZ, n));
    depth = std::min(depth, reachA + reachB - std::fabs(Dot2(between, n)));
  }
  return depth;
}

Footprint FootprintOf(const BoxCollider& box, int body) {
  const Transform& t = box.gameObject().transform();
  Vec3 centre = t.TransformPoint(box.center);
  float yaw = t.rotation().YawDegrees() * kDegToRad;
  Footprint f;
  f.body = body;
  f.centre = {centre.x, centre.z};
  f.axisX = {std::cos(yaw), -std::sin(yaw)};
  f.axisZ = {std::sin(yaw), std::cos(yaw)};
  f.half = {std::max(0.01f, std::fabs(box.size.x) * 0.5f), std::max(0.01f, std::fabs(box.size.z) * 0.5f)};
  float reachX = f.half.x * std::fabs(f.axisX.x) + f.half.y * std::fabs(f.axisZ.x);
  float reachZ = f.half.x * std::fabs(f.axisX.y) + f.half.y * std::fabs(f.axisZ.y);
  f.minX = f.centre.x - reachX;
  f.maxX = f.centre.x + reachX;
  f.minZ = f.centre.y - reachZ;
  f.maxZ = f.centre.y + reachZ;
  return f;
}

bool IsDynamic(const Rigidbody& rb) { return rb.alive() && rb.bodyType == BodyType::Dynamic; }

// Whether the game may have both in play at once: what holds one of them
// back holds back the other too.
bool InPlayTogether(const Candidate& a, const Candidate& b) {
  const auto& fewer = a.inactiveAbove.size() <= b.inactiveAbove.size() ? a.inactiveAbove : b.inactiveAbove;
  const auto& more = &fewer == &a.inactiveAbove ? b.inactiveAbove : a.inactiveAbove;
  return std::all_of(fewer.begin(), fewer.end(),
                     [&](const GameObject* o) { return std::find(more.begin(), more.end(), o) != more.end(); });
}

class OverlapFinder {
 public:
  explicit OverlapFinder(const Scene& scene) {
    for (const auto& owned : scene.objects()) AddBody(*owned);
    for (const auto& owned : scene.objects()) AddShapes(*owned);
  }

  std::vector<BodyOverlap> Find() {
    std::sort(footprints_.begin(), footprints_.end(), [](const Footprint& a, const Footprint& b) { return a.minX < b.minX; });
    std::vector<const Footprint*> open;  // those that may still reach the next along x
    for (const Footprint& f : footprints_) {
      std::erase_if(open, [&](const Footprint* g) { return g->maxX < f.minX; });
      for (const Footprint* g : open) Compare(f, *g);
      open.push_back(&f);
    }
    std::vector<BodyOverlap> found;
    for (auto& [order, overlap] : told_) found.push_back(overlap);  // in file order
    return found;
  }

 private:
  void AddBody(const GameObject& o) {
    ++order_;
    const auto* rb = o.GetComponent<Rigidbody>();
    if (!rb || !IsDynamic(*rb) || !o.activeSelf()) return;
    Candidate c{&o, order_, {}};
    for (const GameObject* p = o.parent(); p; p = p->parent())
      if (!p->activeSelf()) c.inactiveAbove.insert(c.inactiveAbove.begin(), p);
    index_[&o] = int(bodies_.size());
    bodies_.push_back(std::move(c));
    if (const auto* hinge = o.GetComponent<HingeJoint>(); hinge && !hinge->enableCollision && hinge->connectedBody)
      unpushed_.push_back({&o, &hinge->connectedBody->gameObject()});
  }

  // The solid boxes of each candidate body: its own and those of objects
  // under it (up to a body of their own), all active in the file.
  void AddShapes(const GameObject& o) {
    for (const auto& c : o.components()) {
      const auto* box = dynamic_cast<const BoxCollider*>(c.get());
      if (!box || !box->alive() || !box->enabled() || box->isTrigger()) continue;
      const GameObject* bodyObject = &o;
      bool inPlay = true;
      while (bodyObject && !bodyObject->GetComponent<Rigidbody>()) {
        inPlay = inPlay && bodyObject->activeSelf();
        bodyObject = bodyObject->parent();
      }
      int body = IndexOf(bodyObject);
      if (inPlay && body >= 0) footprints_.push_back(FootprintOf(*box, body));
    }
  }

  int IndexOf(const GameObject* object) const {
    auto it = index_.find(object);
    return it == index_.end() ? -1 : it->second;
  }

  void Compare(const Footprint& f, const Footprint& g) {
    if (f.body == g.body || f.maxZ < g.minZ || g.maxZ < f.minZ) return;
    const Candidate& a = bodies_[size_t(f.body)];
    const Candidate& b = bodies_[size_t(g.body)];
    const Candidate& later = a.order > b.order ? a : b;
    const Candidate& earlier = a.order > b.order ? b : a;
    if (told_.contains(later.order) || !InPlayTogether(a, b) || Unpushed(a.object, b.object)) return;
    float depth = OverlapDepth(f, g);
    if (depth > kTouching) told_[later.order] = {later.object, earlier.object, depth};
  }

  bool Unpushed(const GameObject* a, const GameObject* b) const {
    return std::find(unpushed_.begin(), unpushed_.end(), std::pair{a, b}) != unpushed_.end() ||
           std::find(unpushed_.begin(), unpushed_.end(), std::pair{b, a}) != unpushed_.end();
  }

  int order_ = 0;
  std::vector<Candidate> bodies_;
  std::unordered_map<const GameObject*, int> index_;  // into bodies_
  std::vector<Footprint> footprints_;
  std::vector<std::pair<const GameObject*, const GameObject*>> unpushed_;  // hinged without collision
  std::map<int, BodyOverlap> told_;                                         // by the later body's order
};

}  // namespace
}  // namespace body_overlaps

std::vector<BodyOverlap> FindOverlappingBodies(const Scene& scene) { return body_overlaps::OverlapFinder(scene).Find(); }

std::vector<std::string> DescribeOverlappingBodies(const std::vector<BodyOverlap>& overlaps, std::string_view file) {
  std::vector<std::string> lines;
  using body_overlaps::kTold;
  for (size_t i = 0; i < overlaps.size() && i < kTold; ++i) {
    const BodyOverlap& o = overlaps[i];
    char depth[32];
    std::snprintf(depth, sizeof depth, "%.2f", o.depth);
    ErrorPlace place;
    place.file = file;
    place.object = o.body->name();
    place.component = "Rigidbody";
    lines.push_back(place.Describe() + ": overlaps the dynamic body of \"" + o.other->name() + "\" by " + depth +
                    " m: dynamic bodies must stand clear of each other where the scene starts them");
  }
  if (overlaps.size() > kTold)
    lines.push_back(std::string(file) + ": and " + std::to_string(overlaps.size() - kTold) +
                    " more dynamic bodies overlap others");
  return lines;
}

}  // namespace engine
