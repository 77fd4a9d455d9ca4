#pragma once
// The sun's shadow map: the shadow casters drawn from the sun into a depth
// texture over a square of ground around where the main camera looks.

#include "desktop/render/Gl.h"

#include "desktop/render/GlObject.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/InstanceBatch.h"
#include "desktop/render/Mat4.h"

namespace desktop {

class ShadowMap {
 public:
  // 1024 texels of 16-bit depth over 84 m: 8 cm a texel, softened by the
  // comparison's filtering, as sharp as the shadows of a truck and its cones
  // need at a phone's resolution; 2 MB where 2048 texels of 24-bit depth took
  // 16 MB for a picture that showed no difference.
  static constexpr int kSize = 1024;
  static constexpr float kHalfExtent = 42.0f;  // metres of ground covered each way

  ShadowMap();

  // Renders the casters of `batch` with the sun along `toSun`, centred on
  // `focus`, then binds `drawingInto` again (the framebuffer the view draws
  // into next); `onePixel`: into one texel only (SceneRenderer::WarmUp).
  void Render(const InstanceBatch& batch, const MeshLibrary& meshes, engine::Vec3 focus, engine::Vec3 toSun,
              GLuint drawingInto, bool onePixel = false);
  const Mat4& lightViewProjection() const { return lightViewProjection_; }
  GLuint texture() const { return depthTexture_.id(); }

 private:
  GlProgram program_;
  GLint viewProjLocation_ = -1;
  GlTexture depthTexture_;
  GlFramebuffer framebuffer_;
  Mat4 lightViewProjection_;
};

}  // namespace desktop
