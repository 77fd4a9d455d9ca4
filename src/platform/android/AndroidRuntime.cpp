#include "platform/android/AndroidRuntime.h"

#include <map>
#include <mutex>

#include "platform/android/StandInJava.h"
#include "platform/engine/World.h"

namespace engine::android {

namespace {

// The world's device ticker owns the backend, so the backend (and its UI
// thread) goes with the world; this map only finds it again.
std::mutex registryMutex;
std::map<const World*, std::weak_ptr<Java>>& Registry() {
  static std::map<const World*, std::weak_ptr<Java>> registry;
  return registry;
}

void Deliver(World& world, Java& java) {
  java.AwaitUiIdle();
  for (ShownToast& toast : java.TakeShownToasts()) world.toasts().Show(std::move(toast.text), toast.isLong);
}

std::shared_ptr<Java> Install(World& world, std::shared_ptr<Java> java) {
  {
    std::lock_guard lock(registryMutex);
    Registry()[&world] = java;
  }
  world.AddDeviceTicker([&world, java](double) { Deliver(world, *java); });
  return java;
}

std::shared_ptr<Java> Find(World& world) {
  std::lock_guard lock(registryMutex);
  auto it = Registry().find(&world);
  return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace

Java& JavaOf(World& world) {
  if (auto java = Find(world)) return *java;
  return *Install(world, std::make_shared<StandInJava>());
}

void UseJava(World& world, std::shared_ptr<Java> java) { Install(world, std::move(java)); }

void DeliverToasts(World& world) {
  if (auto java = Find(world)) Deliver(world, *java);
}

}  // namespace engine::android
