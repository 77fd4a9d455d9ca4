#include "desktop/render/ShadowMap.h"

#include <cmath>
#include <stdexcept>

#include "desktop/render/InstanceLayout.h"

namespace desktop {

namespace {

// After the instance inputs (InstanceLayout), of which it needs the position
// and the placement.
const char* kVertexBody = R"(uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0)); }
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace

ShadowMap::ShadowMap() : program_(InstanceLayout::VertexShader(kVertexBody).c_str(), kFragment, "shadow") {
  viewProjLocation_ = program_.Uniform("uViewProj");
  depthTexture_ = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, depthTexture_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Hardware comparison gives a softened (bilinear) edge for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = GlFramebuffer::Make();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_.id(), 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Cleared whole once now: a software rasteriser then touches the map's
  // memory here rather than in a level's first frame.
  if (complete) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) throw std::runtime_error("shadow map framebuffer is incomplete");
}

void ShadowMap::Render(const InstanceBatch& batch, const MeshLibrary& meshes, engine::Vec3 focus, engine::Vec3 toSun,
                       GLuint drawingInto, bool onePixel) {
  // Snap the centre to whole texels of the map so shadow edges do not crawl
  // while the camera follows the truck.
  const float texel = 2 * kHalfExtent / float(kSize);
  Mat4 view = Mat4::LookAlong({0, 0, 0}, -toSun, std::fabs(toSun.y) > 0.99f ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 1, 0});
  engine::Vec3 inLight = view.TransformPoint(focus);
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  Mat4 shift;
  shift.at(0, 3) = -inLight.x;
  shift.at(1, 3) = -inLight.y;
  shift.at(2, 3) = -(inLight.z - 150.0f);
  lightViewProjection_ = Mat4::Orthographic(kHalfExtent, kHalfExtent, 1.0f, 300.0f) * shift * view;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, kSize, kSize);
  if (onePixel) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(kSize / 2, kSize / 2, 1, 1);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  program_.Use();
  glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, lightViewProjection_.m);
  // The casters' faces towards the sun go into the map: the meshes wind their
  // front faces clockwise.
  glFrontFace(GL_CW);
  batch.DrawOpaque(meshes, true);
  glFrontFace(GL_CCW);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, drawingInto);
}

}  // namespace desktop
