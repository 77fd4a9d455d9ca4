#pragma once
// A world's Java side: the backend that device code (the toast) calls, and the
// hand-over of what it puts on the screen.
//
// The UI thread runs beside the game. So that a run stays reproducible, a
// toast reaches the world's toast sink at the next device tick
// (World::TickDevice): the tick waits until the UI thread has run everything
// handed to it, then moves the toasts shown into services().toasts on the main
// thread, in the order they were shown.

#include <memory>

#include "platform/android/Java.h"

namespace engine {
class World;
}

namespace engine::android {

// The Java backend of `world`; the in-process stand-in unless UseJava set one.
Java& JavaOf(World& world);
// Makes `java` the backend of `world` (before its first use).
void UseJava(World& world, std::shared_ptr<Java> java);
// Delivers the toasts shown so far now, as the next device tick would.
void DeliverToasts(World& world);

}  // namespace engine::android
