#pragma once
// How a wheel looks now, for the renderer: a MeshRenderer flagged `wheel` turns
// with the vehicle it belongs to (the nearest TruckController or TrailerAxle on
// its object or above it).
//
//   steerDegrees  about the vertical axis, positive to the right: the truck's
//                 steer angle for wheels nearer its front axle than its rear
//                 one, 0 for the others and for trailer wheels;
//   spinDegrees   about the wheel's axle, the angle rolled (forward positive).
//
// Wheel objects are not turned in the scene: their axle lies along the object's
// own x axis, and their MeshRenderer is a cylinder of size [width, diameter,
// diameter] about that axis. Draw the wheel as: placement of its object, then
// the steer yaw, then the spin about the object's own x axis.

namespace engine {

class GameObject;

struct WheelPose {
  float steerDegrees = 0;
  float spinDegrees = 0;
};

// The pose of the wheel on `wheel`; all 0 for a wheel of no vehicle.
WheelPose WheelPoseOf(const GameObject& wheel);

}  // namespace engine
