#pragma once
// The driving controls that are dragged rather than pressed: the steering
// wheel (turned round its hub, up to 120 degrees each way, springing back when
// let go), the joystick (its knob pushed sideways) and, in the tilt scheme on a
// device without an accelerometer, a drag anywhere that is not a button (the
// distance sideways tilts). Each finger drags one control.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class MobileControls;
class World;
}  // namespace engine

namespace desktop {

class TouchDrag {
 public:
  static constexpr float kWheelLock = 120.0f;     // degrees of wheel for full lock
  static constexpr float kTiltSpan = 250.0f;      // canvas units of drag for full tilt

  // A press that no button took; true when it grabbed a control. `tiltByDrag`:
  // the device has no accelerometer, so a drag stands in for the tilt.
  bool Down(engine::World& world, int64_t pointer, engine::Vec2 canvas, bool tiltByDrag);
  void Move(int64_t pointer, engine::Vec2 canvas);
  void Up(int64_t pointer);
  // Every drag lets go (the app went to the background).
  void ReleaseAll();
  // How far the steering wheel is turned now, degrees (the renderer turns its picture).
  float wheelTurn() const { return wheelTurn_; }
  const engine::GameObject* wheelObject() const { return wheel_.get(); }

 private:
  enum class Kind { Wheel, Joystick, Tilt };
  struct Drag {
    int64_t pointer = 0;
    engine::MobileControls* controls = nullptr;  // of the world the finger went down on
    Kind kind = Kind::Tilt;
    engine::Vec2 start;   // where the finger went down
    engine::Vec2 centre;  // of the control
    float lastAngle = 0;  // wheel: the finger's angle round the hub
    float reach = 1;      // joystick: canvas units for full deflection
    engine::Ref<engine::GameObject> knob;
    engine::RectTransform knobHome;
  };
  void Apply(Drag& drag, engine::Vec2 canvas);
  void Finish(Drag& drag);

  std::vector<Drag> drags_;
  engine::Ref<engine::GameObject> wheel_;
  float wheelTurn_ = 0;
};

}  // namespace desktop
