/*
 * Files components into per-class buckets and per-step lists, and keeps each query's set of
 * matching buckets up to date. A component remembers its bucket and its slots, which lets removal
 * blank them without a search. Blanked slots stay until Compact closes them, so positions hold
 * still while a walk is under way. Queries and new classes can come in either order: whichever
 * arrives second is matched against the first.
 */
#include "platform/engine/ComponentIndex.h"

#include <atomic>
#include <functional>

#include "platform/core/GameObject.h"

namespace engine {

namespace detail {

int NextComponentQueryId() {
  static std::atomic<int> next{0};
  return next++;
}

}  // namespace detail

size_t ComponentIndex::BucketKeyHash::operator()(const BucketKey& k) const {
  return std::hash<std::type_index>()(k.type) ^ (std::hash<const void*>()(k.info) << 1);
}

ComponentIndex::ComponentIndex() = default;

ComponentIndex::~ComponentIndex() = default;

void ComponentIndex::Add(Component& c) {
  if (c.bucket_) return;
  BucketKey key{std::type_index(typeid(c)), c.info()};
  auto [at, isNew] = bucketOf_.try_emplace(key, nullptr);
  if (isNew) {
    buckets_.push_back(std::make_unique<Bucket>());
    at->second = buckets_.back().get();
    bucketsNamed_[std::string(c.typeName())].push_back(at->second);
    // Only queries already opened are noted here; one opened later goes through all the buckets
    // itself.
    for (size_t id = 0; id < queries_.size(); ++id)
      if (queries_[id].matches) at->second->undecided.push_back(int(id));
  }
  Bucket& bucket = *at->second;
  if (!bucket.undecided.empty()) Decide(bucket, c);
  c.bucket_ = &bucket;
  c.bucketSlot_ = int(bucket.entries.size());
  // Order numbers only grow, so each bucket stays sorted, which the merging walk relies on.
  bucket.entries.push_back({nextOrder_++, &c});
  for (int list = 0; list < kComponentListCount; ++list) {
    if (!InList(c.steps_, ComponentList(list))) continue;
    c.listSlots_[list] = int(lists_[list].size());
    lists_[list].push_back(&c);
  }
}

// One sample settles the matter for the whole bucket, since its entries share one concrete class.
void ComponentIndex::Decide(Bucket& bucket, Component& sample) const {
  for (int id : bucket.undecided)
    if (queries_[size_t(id)].matches(sample)) queries_[size_t(id)].buckets.push_back(&bucket);
  bucket.undecided.clear();
}

void ComponentIndex::Open(int queryId, bool (*matches)(Component&)) const {
  Query& query = queries_[size_t(queryId)];
  query.matches = matches;
  for (auto& bucket : buckets_) {
    Component* sample = nullptr;
    // Removed entries are null, so the first one still present serves as the sample.
    for (const Entry& e : bucket->entries)
      if ((sample = e.component)) break;
    if (!sample)
      bucket->undecided.push_back(queryId);
    else if (matches(*sample))
      query.buckets.push_back(bucket.get());
  }
}

void ComponentIndex::Remove(Component& c) {
  Bucket* bucket = c.bucket_;
  if (!bucket) return;
  // The entry keeps its order number, which a merging walk still reads when it passes the hole.
  bucket->entries[size_t(c.bucketSlot_)].component = nullptr;
  if (!bucket->holes) {
    bucket->holes = true;
    bucketsWithHoles_.push_back(bucket);
  }
  for (int list = 0; list < kComponentListCount; ++list) LeaveList(c, ComponentList(list));
  c.bucket_ = nullptr;
  c.bucketSlot_ = -1;
}

void ComponentIndex::LeaveList(Component& c, ComponentList list) {
  int& slot = c.listSlots_[int(list)];
  if (slot < 0) return;
  lists_[int(list)][size_t(slot)] = nullptr;
  listHoles_[int(list)] = true;
  slot = -1;
}

void ComponentIndex::Compact() {
  // Walks go by position, so closing holes under one would make it skip components. The holes are
  // kept for a later call.
  if (walks_ > 0) return;
  for (Bucket* bucket : bucketsWithHoles_) {
    auto& entries = bucket->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.component; }),
                  entries.end());
    // Survivors have shifted down, and Remove would blank the wrong entry if their slots were not
    // renumbered.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].component->bucketSlot_ = int(i);
    bucket->holes = false;
  }
  bucketsWithHoles_.clear();
  for (int list = 0; list < kComponentListCount; ++list) {
    if (!listHoles_[list]) continue;
    auto& members = lists_[list];
    members.erase(std::remove(members.begin(), members.end(), nullptr), members.end());
    for (size_t i = 0; i < members.size(); ++i) members[i]->listSlots_[list] = int(i);
    listHoles_[list] = false;
  }
}

std::vector<Component*> ComponentIndex::FindAllByType(std::string_view typeName) const {
  std::vector<Component*> found;
  auto named = bucketsNamed_.find(typeName);
  if (named == bucketsNamed_.end()) return found;
  // A temporary query over the buckets of this name reuses the merge by load order, as several
  // classes may share a name.
  Query byName;
  byName.buckets = named->second;
  Walk(byName, [&](Component& c) {
    found.push_back(&c);
    return true;
  });
  return found;
}

}  // namespace engine
