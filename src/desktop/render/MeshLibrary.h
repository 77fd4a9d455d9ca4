#pragma once
// The shapes a MeshRenderer can ask for, built once as unit meshes (size 1 on
// every axis, centred on the origin) in GPU buffers. Every drawn object is one
// instance of one of them, scaled by its size: a frame draws each shape with a
// single instanced call, however many objects use it.
//
// Cylinders and cones stand along y; planes lie in x-z facing up; the arrow
// lies in x-z too, pointing along +z, a flat slab with its thickness along y
// (a pointer that reads as an arrow from above or at a slant, where a cone
// seen from behind is a disc). Each vertex
// carries a shade factor besides its normal: the wheel's treads and hub
// alternate light and dark so a rolling wheel is seen to roll.

#include "desktop/render/Gl.h"

#include <array>

#include "desktop/render/GlObject.h"
#include "platform/engine/MeshRenderer.h"

namespace desktop {

// The six shapes of MeshShape, then the wheel: a cylinder whose tread and hub
// are patterned so that its turning shows.
inline constexpr int kShapeCount = 7;
inline constexpr int kWheelShape = 6;
inline int ShapeIndex(engine::MeshShape shape) { return static_cast<int>(shape); }

class MeshLibrary {
 public:
  struct Mesh {
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    GLsizei indexCount = 0;
  };
  // Vertex layout: position (3 floats), normal (3), shade (1).
  static constexpr int kFloatsPerVertex = 7;

  MeshLibrary();

  const Mesh& Get(engine::MeshShape shape) const { return meshes_[ShapeIndex(shape)]; }
  const Mesh& Get(int shapeIndex) const { return meshes_[shapeIndex]; }

 private:
  std::array<Mesh, kShapeCount> meshes_;
};

}  // namespace desktop
