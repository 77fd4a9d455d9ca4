#pragma once
// Which of the per-frame steps (FixedUpdate, Update, LateUpdate) a component
// class has, read from its declarations when the class is registered or a
// component of it is added in code, never from running a step. The frame then
// calls a step only on the classes that have it (ComponentIndex.h), so a
// level full of cones, signs and colliders costs the frame nothing, and an
// override that calls the base step (Behaviour::Update) stays an override.
//
// A class has a step when it or a class between it and Component declares it:
// `&T::Update` then names that class's member, otherwise Component's own.

#include <type_traits>

namespace engine {

class Component;

struct FrameSteps {
  bool fixedUpdate = false;
  bool update = false;
  bool lateUpdate = false;
  bool operator==(const FrameSteps&) const = default;
};

template <class T>
constexpr FrameSteps FrameStepsOf() {
  static_assert(std::is_base_of_v<Component, T>, "frame steps are those of a component class");
  using Default = void (Component::*)();
  return {
      !std::is_same_v<decltype(&T::FixedUpdate), Default>,
      !std::is_same_v<decltype(&T::Update), Default>,
      !std::is_same_v<decltype(&T::LateUpdate), Default>,
  };
}

}  // namespace engine
