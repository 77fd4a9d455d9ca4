/*
 * Turns SDL keyboard and controller events into one driving state. Handle keeps the held keys, the
 * open controllers and two one-time requests; Read combines keys with the controllers' current
 * axes and buttons without changing anything. The requests stay set until their Take method
 * collects them, so a press between two reads is not lost.
 */
#include "desktop/input/DriveInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

namespace {

constexpr float kDeadZone = 0.18f;

// Returns 0 inside the dead zone and otherwise starts from 0 at its edge, so there is no jump: a
// deflection of 0.5 becomes (0.5 - 0.18) / 0.82, about 0.39. The clamp also catches SDL's lowest
// value, -32768, which divides to just below -1.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  if (std::fabs(v) < kDeadZone) return 0;
  // Rescale past the dead zone so small deflections still steer gently.
  return std::clamp((v - std::copysign(kDeadZone, v)) / (1 - kDeadZone), -1.0f, 1.0f);
}

}  // namespace

DriveInput::DriveInput() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DriveInput::~DriveInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void DriveInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index, but in the removal event it is an instance id,
      // hence the different lookup there.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](SDL_GameController* pad) {
        bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
        if (gone) SDL_GameControllerClose(pad);
        return gone;
      });
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode < SDL_NUM_SCANCODES) keys_.set(size_t(event.key.keysym.scancode));
      // Key repeats are ignored here, or holding G would keep asking for gear changes.
      if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_G) gearToggle_ = true;
      break;
    case SDL_KEYUP:
      if (event.key.keysym.scancode < SDL_NUM_SCANCODES) keys_.reset(size_t(event.key.keysym.scancode));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) gearToggle_ = true;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        back_ = true;
      break;
    default: break;
  }
}

DriveState DriveInput::Read() const {
  DriveState s;
  if (Held(SDL_SCANCODE_UP) || Held(SDL_SCANCODE_W)) s.gas = 1;
  if (Held(SDL_SCANCODE_DOWN) || Held(SDL_SCANCODE_S) || Held(SDL_SCANCODE_SPACE)) s.brake = 1;
  if (Held(SDL_SCANCODE_LEFT) || Held(SDL_SCANCODE_A)) s.steer -= 1;
  if (Held(SDL_SCANCODE_RIGHT) || Held(SDL_SCANCODE_D)) s.steer += 1;
  for (SDL_GameController* pad : pads_) {
    // The strongest input wins for each pedal, so a resting controller does not cancel a held key.
    s.gas = std::max({s.gas, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                      SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) ? 1.0f : 0.0f});
    s.brake = std::max({s.brake, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) ? 1.0f : 0.0f});
    float stick = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) stick = -1;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) stick = 1;
    // The larger deflection wins and a tie keeps the earlier one. A single held arrow gives 1 and
    // beats any stick; both arrows cancel to 0 and let the stick steer.
    if (std::fabs(stick) > std::fabs(s.steer)) s.steer = stick;
  }
  s.steer = std::clamp(s.steer, -1.0f, 1.0f);
  return s;
}

// Reading clears the request, so several presses before one call count as a single toggle.
bool DriveInput::TakeGearToggle() { return std::exchange(gearToggle_, false); }
bool DriveInput::TakeBack() { return std::exchange(back_, false); }

}  // namespace desktop
