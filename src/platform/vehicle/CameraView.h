#pragma once
// The views the follow camera offers, and the one the player chose. The choice
// holds for the run, in every mode and level, as the steering scheme does; a new
// run starts behind the truck. The camera button (CameraViewButton) goes on to
// the next view, round and round.
//
//   Behind  the orbit behind and above the truck (FollowCamera's own settings)
//   Above   high above the yard, looking steeply down on the truck and the
//           ground round it, still turning with the truck
//   Cab     from the driver's seat (the truck's `DriverEye` child), looking
//           out through the windscreen

#include <array>
#include <string_view>

namespace engine {

class World;

enum class CameraView { Behind = 0, Above = 1, Cab = 2 };
inline constexpr int kCameraViewCount = 3;

// What the screens call each view.
constexpr std::string_view CameraViewName(CameraView view) {
  switch (view) {
    case CameraView::Behind: return "BEHIND";
    case CameraView::Above: return "ABOVE";
    case CameraView::Cab: return "CAB";
  }
  return "BEHIND";
}

class CameraViewChoice {
 public:
  // The choice of `world`'s run.
  static CameraViewChoice& Of(World& world);
  CameraView view() const { return view_; }
  void Set(CameraView view) { view_ = view; }
  // The view after the one chosen, back to the first after the last.
  void Next() { view_ = CameraView((int(view_) + 1) % kCameraViewCount); }

 private:
  CameraView view_ = CameraView::Behind;
};

}  // namespace engine
