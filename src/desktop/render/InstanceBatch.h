#pragma once
// The objects of one frame, grouped by shape: each becomes an instance (its
// placement and colour) in one buffer that is refilled every frame. The
// vectors keep their capacity from frame to frame, so a running game does not
// allocate here.

#include "desktop/render/Gl.h"

#include <array>
#include <vector>

#include "desktop/render/GlObject.h"
#include "desktop/render/InstanceLayout.h"
#include "desktop/render/Mat4.h"
#include "desktop/render/MeshLibrary.h"

namespace desktop {

struct TransparentInstance {
  Instance instance;
  int shape = 0;
  float distance = 0;  // from the eye, for back-to-front order
};

class InstanceBatch {
 public:
  InstanceBatch();

  void Clear();
  void AddOpaque(int shape, const Instance& instance, bool castsShadow);
  void AddTransparent(int shape, const Instance& instance, float distance) {
    transparent_.push_back({instance, shape, distance});
  }
  // Sorts and uploads everything for this frame: opaque objects front to back
  // (a software rasteriser then skips the pixels of what lies behind), planes
  // from the highest down (a road before the grass it lies on), see-through
  // objects back to front.
  void Upload(engine::Vec3 eye);

  // Draws the opaque instances (all of them, or only the shadow casters).
  void DrawOpaque(const MeshLibrary& meshes, bool castersOnly) const;
  // Draws the see-through instances back to front.
  void DrawTransparent(const MeshLibrary& meshes) const;
  int drawnObjects() const;

 private:
  void Bind(const MeshLibrary::Mesh& mesh, size_t instanceOffset) const;
  void DrawRange(const MeshLibrary& meshes, int shape, size_t first, size_t count) const;

  // Per shape: shadow casters first, then the rest; casterCount_ tells where
  // the split is.
  std::array<std::vector<Instance>, kShapeCount> opaque_;
  std::array<std::vector<Instance>, kShapeCount> noShadow_;
  std::vector<TransparentInstance> transparent_;
  std::vector<Instance> staging_;
  std::array<size_t, kShapeCount> firstOpaque_{}, casterCount_{}, totalCount_{};
  size_t firstTransparent_ = 0;
  GlVertexArray vao_;
  GlBuffer instanceBuffer_;
  size_t bufferCapacity_ = 0;
};

}  // namespace desktop
