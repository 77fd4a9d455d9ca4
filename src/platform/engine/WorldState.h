#pragma once
// WorldState: what the layers above the engine keep for one run of the game
// (the vehicle package's driving inputs and camera choice, the game's session
// flags), held by the world so that it lasts exactly as long as the run and two
// worlds in one process share none of it. The engine does not know these
// classes: each is found by its type, built (default-constructed) the first
// time it is asked for, and goes with the world.
//
// Main thread only, as the components that use it.

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class WorldState {
 public:
  template <class T>
  T& Get() {
    const void* key = &kKey<T>;
    for (auto& [k, held] : held_)
      if (k == key) return *static_cast<T*>(held.get());
    std::shared_ptr<void> made = std::make_shared<T>();
    T& result = *static_cast<T*>(made.get());
    held_.emplace_back(key, std::move(made));
    return result;
  }

 private:
  // One address per type: the key of its entry.
  template <class T>
  static constexpr char kKey = 0;

  // Few entries, each looked up often: a list beats a map.
  std::vector<std::pair<const void*, std::shared_ptr<void>>> held_;
};

}  // namespace engine
