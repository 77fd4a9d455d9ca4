#pragma once
// The driving controls from the keyboard and game controllers, which always
// drive whatever on-screen scheme is chosen: arrows or WASD to steer, up/W for
// gas, down/S and space to brake, G to change gear; on a controller the left
// stick or d-pad steers, the right trigger or A is gas, the left trigger or B
// brakes, Y changes gear, Start pauses, Back goes back.

#include <SDL.h>

#include <bitset>
#include <vector>

namespace desktop {

struct DriveState {
  float gas = 0;    // 0 to 1
  float brake = 0;  // 0 to 1
  float steer = 0;  // -1 (left) to 1 (right)
  bool any() const { return gas > 0 || brake > 0 || steer != 0; }
};

class DriveInput {
 public:
  DriveInput();
  ~DriveInput();
  DriveInput(const DriveInput&) = delete;
  DriveInput& operator=(const DriveInput&) = delete;

  // Keys going down and up, controllers plugged in or out, and button presses
  // that act once. Keys are followed from their events (not the keyboard's
  // state), so a key the window did not see go down does not drive.
  void Handle(const SDL_Event& event);
  // Every key up (the window lost the keyboard).
  void ReleaseKeys() { keys_.reset(); }
  // The state of keys, sticks and triggers now.
  DriveState Read() const;
  // Gear changes and menu presses since the last call.
  bool TakeGearToggle();
  bool TakeBack();
  int controllers() const { return int(pads_.size()); }

 private:
  bool Held(SDL_Scancode key) const { return keys_.test(size_t(key)); }

  std::bitset<SDL_NUM_SCANCODES> keys_;
  std::vector<SDL_GameController*> pads_;
  bool gearToggle_ = false;
  bool back_ = false;
};

}  // namespace desktop
