#pragma once
// What the desktop runtime draws for an object: a simple shape of a size and a
// colour, in the object's placement. `transparent` draws it see-through with the
// colour's alpha (the see-through copies of walls). The headless runtime ignores
// it. `wheel` marks a shape that rolls and steers with the truck it belongs to.
// `unlit` shows the colour as it is, neither lit by the sun nor shaded away
// from it: a guide's pointer that must read the same whichever way it faces.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Arrow: flat, pointing along +z, its faces up and down (a guide's pointer).
enum class MeshShape { Box, Cylinder, Cone, Plane, Sphere, Arrow };

class MeshRenderer : public Component {
  TRUCK_COMPONENT(MeshRenderer)
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};
  Vec3 offset;  // from the object's origin, in its own axes
  Color color{0.8f, 0.8f, 0.8f, 1};
  bool transparent = false;
  bool castShadows = true;
  bool wheel = false;
  bool unlit = false;

  static void Describe(Schema<MeshRenderer>& s);
};

}  // namespace engine
