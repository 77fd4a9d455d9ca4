/*
 * Fills the background with one triangle whose fragment shader turns each pixel into a view
 * direction and picks the sky colour from it. The constructor builds the program once and keeps
 * its uniform locations, and Draw sends the camera axes, colours and sun direction on each call.
 * Draw changes the depth state for its triangle and then puts depth writes and GL_LESS back.
 */
#include "desktop/render/SkyPass.h"

#include <algorithm>

#include "desktop/render/DrawStats.h"

namespace desktop {

namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), worked out from gl_VertexID alone, so
// no vertex buffer is needed.
const char* kVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform vec3 uRight, uUp, uForward, uZenith, uHorizon, uSun;
out vec4 outColor;
void main() {
  // No pow() or exp(): a software rasteriser calls the maths library for
  // those per pixel. Square roots and repeated squaring are native.
  vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float h = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(h));
  float s = max(dot(dir, uSun), 0.0);
  float s4 = s * s;
  s4 *= s4;
  float s12 = s4 * s4 * s4;
  float s512 = s12 * s12;  // s^24, then doubled up to s^768
  s512 *= s512;
  s512 *= s512;
  s512 *= s512;
  s512 *= s512;
  s512 *= s512;
  sky += vec3(1.0, 0.92, 0.75) * (s512 * 0.9 + s12 * 0.18);
  outColor = vec4(sky, 1.0);
}
)";

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

// Halfway to white: a background channel of 0.6 gives 0.8 at the horizon.
SkyColors SkyColors::FromBackground(engine::Color background) {
  engine::Color zenith{background.r * 0.82f, background.g * 0.86f, std::min(1.0f, background.b * 1.02f), 1};
  return {zenith, Mix(background, {1, 1, 1, 1}, 0.5f)};
}

SkyPass::SkyPass() : program_(kVertex, kFragment, "sky") {
  right_ = program_.Uniform("uRight");
  up_ = program_.Uniform("uUp");
  forward_ = program_.Uniform("uForward");
  zenith_ = program_.Uniform("uZenith");
  horizon_ = program_.Uniform("uHorizon");
  sun_ = program_.Uniform("uSun");
  vao_ = GlVertexArray::Make();
}

void SkyPass::Draw(engine::Vec3 right, engine::Vec3 up, engine::Vec3 forward, float tanHalfX, float tanHalfY,
                   const SkyColors& colors, engine::Vec3 toSun) const {
  program_.Use();
  // Scaled so that vNdc of 1 or -1 reaches exactly the edge of the view.
  engine::Vec3 r = right * tanHalfX, u = up * tanHalfY;
  glUniform3f(right_, r.x, r.y, r.z);
  glUniform3f(up_, u.x, u.y, u.z);
  glUniform3f(forward_, forward.x, forward.y, forward.z);
  glUniform3f(zenith_, colors.zenith.r, colors.zenith.g, colors.zenith.b);
  glUniform3f(horizon_, colors.horizon.r, colors.horizon.g, colors.horizon.b);
  glUniform3f(sun_, toSun.x, toSun.y, toSun.z);
  // The triangle's depth equals the far plane's, which GL_LESS would reject against a depth buffer
  // cleared to 1.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  FrameDrawStats().Add(1);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace desktop
