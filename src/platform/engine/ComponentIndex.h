#pragma once
// The world's index of the components that take part in it: by class, so that a
// look-up costs what it finds rather than a cast of every component, and by
// frame step, so that a frame calls only the components whose class has that
// step.
//
// By class. Components sit in one bucket per concrete class, each bucket in
// load order: the order in which they joined the world, which is surviving
// objects first, then the active scene in file order. A look-up for T walks the
// buckets of the classes that are T or derive from it, merged by load order,
// so a query for Collider finds every BoxCollider and one for Behaviour finds
// every script. Whether a class counts for T is decided once, with one
// dynamic_cast of the first component of that class that the index sees, and
// kept; a class whose bucket is empty when T is first asked for is decided
// when its next component comes.
//
// By frame step. A component joins the list of each step that its class has
// (FrameSteps.h), decided before it ever runs: a cone with a collider and
// three shapes costs the frame nothing.
//
// Removal is O(1) (a hole in the bucket and the step lists); the holes close at
// the end of the frame (Compact), never while a walk is under way.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// The per-frame steps that a class may leave out, and the list of every
// component (the order in which OnApplicationPause goes round).
enum class ComponentList { All, FixedUpdate, Update, LateUpdate };
inline constexpr int kComponentListCount = 4;

// Whether a class with `steps` takes part in `list`.
constexpr bool InList(const FrameSteps& steps, ComponentList list) {
  switch (list) {
    case ComponentList::All: return true;
    case ComponentList::FixedUpdate: return steps.fixedUpdate;
    case ComponentList::Update: return steps.update;
    case ComponentList::LateUpdate: return steps.lateUpdate;
  }
  return false;
}

namespace detail {

struct IndexEntry {
  uint64_t order;
  Component* component;  // null where removed
};

// The components of one concrete class (as known to scenes by one name).
struct ComponentBucket {
  std::vector<IndexEntry> entries;  // in load order
  bool holes = false;
  std::vector<int> undecided;  // queries that met this class while it had no component
};

int NextComponentQueryId();
// A small number per class asked for, the same in every world.
template <class T>
int ComponentQueryId() {
  static const int id = NextComponentQueryId();
  return id;
}
}  // namespace detail

class ComponentIndex {
 public:
  ComponentIndex();
  ~ComponentIndex();
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // A component joins (in load order) or leaves. Both are idempotent.
  void Add(Component& component);
  void Remove(Component& component);
  // Closes the holes that removals left, unless a walk is under way.
  void Compact();

  // Calls `visit` for each component in `list`, in load order. Components that
  // join the list during the walk are visited too; those that leave it are not.
  template <class F>
  void ForEachIn(ComponentList list, F&& visit) {
    WalkGuard guard(*this);
    const std::vector<Component*>& members = lists_[int(list)];
    for (size_t i = 0; i < members.size(); ++i)
      if (Component* c = members[i]) visit(*c);
  }

  // Live components of class T (or derived from it), in load order.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    Walk(QueryFor<T>(), [&](Component& c) {
      found.push_back(Cast<T>(c));
      return true;
    });
    return found;
  }
  // Calls `visit(T&)` for each of them, without building a list. Components that
  // join during the walk are not visited; those that leave before their turn are not.
  template <class T, class F>
  void ForEach(F&& visit) const {
    Walk(QueryFor<T>(), [&](Component& c) {
      visit(*Cast<T>(c));
      return true;
    });
  }
  // The first of them (in load order) for which `accept` holds, or nullptr.
  template <class T, class Accept>
  T* FindFirst(Accept&& accept) const {
    T* first = nullptr;
    Walk(QueryFor<T>(), [&](Component& c) {
      T* t = Cast<T>(c);
      if (!accept(*t)) return true;
      first = t;
      return false;
    });
    return first;
  }
  // Live components whose class is known to scenes as `typeName`, in load order.
  std::vector<Component*> FindAllByType(std::string_view typeName) const;

 private:
  using Entry = detail::IndexEntry;
  using Bucket = detail::ComponentBucket;
  struct Query {
    bool (*matches)(Component&) = nullptr;  // null until first asked for
    std::vector<const Bucket*> buckets;
  };
  struct BucketKey {
    std::type_index type;
    const ComponentInfo* info;
    bool operator==(const BucketKey&) const = default;
  };
  struct BucketKeyHash {
    size_t operator()(const BucketKey& k) const;
  };
  class WalkGuard {
   public:
    explicit WalkGuard(const ComponentIndex& index) : index_(index) { ++index_.walks_; }
    ~WalkGuard() { --index_.walks_; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

   private:
    const ComponentIndex& index_;
  };

  template <class T>
  static bool IsA(Component& c) {
    return dynamic_cast<T*>(&c) != nullptr;
  }
  template <class T>
  static T* Cast(Component& c) {
    if constexpr (requires(Component* p) { static_cast<T*>(p); })
      return static_cast<T*>(&c);  // the bucket's class is known to be a T
    else
      return dynamic_cast<T*>(&c);  // an interface beside Component
  }
  template <class T>
  const Query& QueryFor() const {
    const int id = detail::ComponentQueryId<std::remove_cv_t<T>>();
    if (id >= int(queries_.size())) queries_.resize(size_t(id) + 1);
    Query& query = queries_[size_t(id)];
    if (!query.matches) Open(id, &IsA<std::remove_cv_t<T>>);
    return query;
  }
  void LeaveList(Component& component, ComponentList list);
  void Open(int queryId, bool (*matches)(Component&)) const;
  void Decide(Bucket& bucket, Component& sample) const;

  // Calls `visit(Component&)` for the live components of `query`, merged by
  // load order, until it returns false.
  template <class F>
  void Walk(const Query& query, F&& visit) const {
    WalkGuard guard(*this);
    if (query.buckets.size() == 1)
      WalkOne(*query.buckets[0], visit);
    else if (!query.buckets.empty())
      WalkMerged(query.buckets, visit);
  }
  template <class F>
  static void WalkOne(const Bucket& bucket, F& visit);
  template <class F>
  void WalkMerged(const std::vector<const Bucket*>& buckets, F& visit) const;

  std::vector<std::unique_ptr<Bucket>> buckets_;
  std::unordered_map<BucketKey, Bucket*, BucketKeyHash> bucketOf_;
  std::map<std::string, std::vector<const Bucket*>, std::less<>> bucketsNamed_;
  mutable std::vector<Query> queries_;  // by ComponentQueryId
  std::vector<Component*> lists_[kComponentListCount];  // null where removed
  bool listHoles_[kComponentListCount] = {};
  std::vector<Bucket*> bucketsWithHoles_;
  uint64_t nextOrder_ = 0;
  mutable int walks_ = 0;
};

template <class F>
void ComponentIndex::WalkOne(const Bucket& bucket, F& visit) {
  const std::vector<Entry>& entries = bucket.entries;
  // Entries added during the walk are left out; the vector may grow meanwhile.
  for (size_t i = 0, end = entries.size(); i < end; ++i)
    if (Component* c = entries[i].component; c && c->alive())
      if (!visit(*c)) return;
}

template <class F>
void ComponentIndex::WalkMerged(const std::vector<const Bucket*>& buckets, F& visit) const {
  struct Cursor {
    uint64_t order;  // of the entry at `at`
    const std::vector<Entry>* entries;
    size_t at, end;
  };
  std::vector<Cursor> heap;
  heap.reserve(buckets.size());
  for (const Bucket* b : buckets)
    if (size_t n = b->entries.size()) heap.push_back({b->entries[0].order, &b->entries, 0, n});
  auto later = [](const Cursor& a, const Cursor& b) { return a.order > b.order; };
  std::make_heap(heap.begin(), heap.end(), later);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Cursor& next = heap.back();
    Component* c = (*next.entries)[next.at].component;
    if (++next.at < next.end) {
      next.order = (*next.entries)[next.at].order;
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      heap.pop_back();
    }
    if (c && c->alive() && !visit(*c)) return;
  }
}

}  // namespace engine
