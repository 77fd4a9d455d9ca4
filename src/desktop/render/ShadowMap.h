#pragma once
// The sun's shadow map: the shadow casters drawn from the sun into a depth
// texture over a square of ground around where the main camera looks.

#include "desktop/render/Gl.h"

#include "desktop/render/GlProgram.h"
#include "desktop/render/InstanceBatch.h"
#include "desktop/render/Mat4.h"

namespace desktop {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;
  static constexpr float kHalfExtent = 42.0f;  // metres of ground covered each way

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Renders the casters of `batch` with the sun along `toSun`, centred on `focus`.
  void Render(const InstanceBatch& batch, const MeshLibrary& meshes, engine::Vec3 focus, engine::Vec3 toSun);
  const Mat4& lightViewProjection() const { return lightViewProjection_; }
  GLuint texture() const { return depthTexture_; }

 private:
  GlProgram program_;
  GLint viewProjLocation_ = -1;
  GLuint framebuffer_ = 0;
  GLuint depthTexture_ = 0;
  Mat4 lightViewProjection_;
};

}  // namespace desktop
