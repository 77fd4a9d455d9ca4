/*
 * Turns finger drags into steering for whichever control scheme is chosen. Down picks the control
 * under the finger and records a Drag, Apply maps the finger's place to a value from -1 to 1, and
 * Finish sets that control back to zero. Move and Up find the drag by its pointer id and ignore a
 * pointer that grabbed nothing. The wheel's turn builds up from changes of angle, while joystick
 * and tilt follow the finger's position alone.
 */
#include "desktop/input/TouchDrag.h"

#include <algorithm>
#include <cmath>

#include "desktop/ui/CanvasWalk.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/MobileControls.h"

namespace desktop {

namespace {

float AngleOf(engine::Vec2 from, engine::Vec2 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * engine::kRadToDeg;
}

bool Inside(const engine::GameObject* o, engine::Vec2 p, engine::CanvasRect& rect) {
  if (!o || !o->activeInHierarchy()) return false;
  rect = engine::CanvasRectOf(*o);
  return rect.Contains(p);
}

}  // namespace

bool TouchDrag::Down(engine::World& world, int64_t pointer, engine::Vec2 canvas, bool tiltByDrag) {
  // Ends a drag this pointer may still have, so an id never appears twice in drags_.
  Up(pointer);
  engine::DrivingControls* controls = engine::LiveDrivingControls(world);
  if (!controls) return false;
  engine::ControlScheme scheme = engine::MobileControls::Of(world).scheme();
  engine::CanvasRect rect;
  Drag drag;
  drag.pointer = pointer;
  drag.controls = &engine::MobileControls::Of(world);
  drag.start = drag.centre = canvas;
  if (scheme == engine::ControlScheme::SteeringWheel && Inside(controls->wheelControls.get(), canvas, rect)) {
    drag.kind = Kind::Wheel;
    drag.centre = rect.center;
    drag.lastAngle = AngleOf(rect.center, canvas);
    wheel_ = controls->wheelControls;
  } else if (scheme == engine::ControlScheme::Joystick && Inside(controls->joystickControls.get(), canvas, rect)) {
    drag.kind = Kind::Joystick;
    drag.centre = rect.center;
    engine::GameObject* knob = controls->joystickControls->GetChild(0);
    float knobHalf = knob && knob->rect() ? knob->rect()->size.x / 2 : 0;
    // The knob's edge stops at the edge of its base: a base 200 wide with a knob 80 wide gives 100
    // - 40 = 60. The floor of 10 keeps Apply's division away from zero.
    drag.reach = std::max(10.0f, rect.size.x / 2 - knobHalf);
    if (knob && knob->rect()) {
      drag.knob = knob;
      drag.knobHome = *knob->rect();
    }
  } else if (scheme != engine::ControlScheme::Tilt || !tiltByDrag) {
    return false;
  }
  drags_.push_back(drag);
  Apply(drags_.back(), canvas);
  return true;
}

void TouchDrag::Apply(Drag& drag, engine::Vec2 canvas) {
  switch (drag.kind) {
    case Kind::Wheel: {
      // Turned by how far the finger goes round the hub; clockwise steers right.
      float angle = AngleOf(drag.centre, canvas);
      // atan2 jumps at 180 degrees, and remainder takes the short way round: from 170 to -170 the
      // difference of 340 becomes -20, not nearly a full turn.
      float delta = std::remainder(drag.lastAngle - angle, 360.0f);
      drag.lastAngle = angle;
      // Turn beyond the lock is dropped, so turning back takes effect at once.
      wheelTurn_ = std::clamp(wheelTurn_ + delta, -kWheelLock, kWheelLock);
      drag.controls->SetWheel(wheelTurn_ / kWheelLock);
      break;
    }
    case Kind::Joystick: {
      float x = std::clamp((canvas.x - drag.centre.x) / drag.reach, -1.0f, 1.0f);
      drag.controls->SetJoystick(x);
      if (drag.knob) {
        // Starts from the knob's home each time, so offsets don't add up over several moves.
        engine::RectTransform moved = drag.knobHome;
        moved.pos.x += x * drag.reach;
        drag.knob->SetRect(moved);
      }
      break;
    }
    case Kind::Tilt: drag.controls->SetTilt(std::clamp((canvas.x - drag.start.x) / kTiltSpan, -1.0f, 1.0f)); break;
  }
}

void TouchDrag::Move(int64_t pointer, engine::Vec2 canvas) {
  for (Drag& d : drags_)
    if (d.pointer == pointer) Apply(d, canvas);
}

void TouchDrag::Finish(Drag& drag) {
  switch (drag.kind) {
    case Kind::Wheel:
      wheelTurn_ = 0;  // a phone's wheel springs back when let go
      drag.controls->SetWheel(0);
      break;
    case Kind::Joystick:
      drag.controls->SetJoystick(0);
      if (drag.knob) drag.knob->SetRect(drag.knobHome);
      break;
    case Kind::Tilt: drag.controls->SetTilt(0); break;
  }
}

void TouchDrag::Up(int64_t pointer) {
  for (auto it = drags_.begin(); it != drags_.end(); ++it)
    if (it->pointer == pointer) {
      Finish(*it);
      // Erasing invalidates the iterator, hence the return straight after.
      drags_.erase(it);
      return;
    }
}

void TouchDrag::ReleaseAll() {
  for (Drag& d : drags_) Finish(d);
  drags_.clear();
}

}  // namespace desktop
