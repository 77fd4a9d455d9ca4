/*
 * Turns a world into one frame of GL draws through instance batches that all views share. Draw
 * picks the cameras and makes their views, Gather fills the batches with what a view or the shadow
 * map needs, and DrawView then runs through them once per view. The order matters: Gather's
 * culling reads pipViews_, and DrawLit reads the texture and matrix that the shadow pass leaves
 * behind. WarmUp sends a made-up row of objects down the same path and empties the batches again.
 */
#include "desktop/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/InstanceLayout.h"
#include "desktop/render/ParticleEffects.h"
#include "desktop/render/PlaneTiles.h"
#include "platform/engine/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/DrawnPlacements.h"
#include "platform/vehicle/WheelPose.h"

namespace desktop {

namespace {

// After the instance inputs (InstanceLayout).
const char* kVertexBody = R"(uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  mat3 m = mat3(model);
  // Model = rotation * scale, so rotation * scale^-1 carries normals; that is
  // m * (n / scale^2), with no matrix inverse per vertex.
  vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
  vNormal = m * (aNormal * invScale2);
  vWorld = world.xyz;
  vLight = uLightViewProj * world;
  vColor = vec4(aColor.rgb * aShade, aColor.a);
  gl_Position = uViewProj * world;
}
)";

// gl_FrontFacing relies on the clockwise winding DrawView sets; with GL's default the normals
// would be flipped. The shadow map is read only on faces towards the sun and inside its square,
// and the 0.0015 taken off the depth helps keep a surface from shadowing itself. Haze at 300 m: x
// = 300 * 0.0032 = 0.96, so 1 - 1 / 2.42 mixes in 0.59 of the horizon's colour.
const char* kFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
uniform sampler2DShadow uShadow;
uniform vec3 uToSun;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform float uFog;
uniform float uGroundPattern;
uniform float uUnlit;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 albedo = vColor.rgb;
  if (uGroundPattern > 0.5) {
    // Patches of grass a metre across, slightly varied, so speed can be read.
    float v = Hash(floor(vWorld.xz * 0.5)) * 0.08 + Hash(floor(vWorld.xz * 2.0)) * 0.05;
    albedo *= 0.92 + v;
  }
  float diffuse = max(dot(n, uToSun), 0.0);
  float lit = 1.0;
  vec3 lc = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (diffuse > 0.0 && lc.x > 0.0 && lc.x < 1.0 && lc.y > 0.0 && lc.y < 1.0 && lc.z < 1.0)
    lit = texture(uShadow, vec3(lc.xy, lc.z - 0.0015));
  vec3 ambient = mix(vec3(0.34, 0.31, 0.27), vec3(0.52, 0.58, 0.68), n.y * 0.5 + 0.5);
  vec3 color = uUnlit > 0.5 ? albedo : albedo * (ambient + vec3(1.0, 0.95, 0.86) * (diffuse * lit * 0.78));
  // 1 - 1 / (1 + x + x^2 / 2) follows 1 - exp(-x) closely enough for haze,
  // without a call into the maths library per pixel.
  float x = length(vWorld - uEye) * uFog;
  float haze = 1.0 - 1.0 / (1.0 + x + 0.5 * x * x);
  outColor = vec4(mix(color, uHorizon, haze), vColor.a);
}
)";

constexpr float kNear = 0.1f, kFar = 900.0f, kFog = 0.0032f;
constexpr float kGroundSize = 1600.0f;
const engine::Color kGroundColor{0.42f, 0.55f, 0.31f, 1};
const engine::Color kNoCameraBackground{0.07f, 0.09f, 0.12f, 1};

// Unit vector towards the sun. Shading, shadow map and sky all take it from here, so that lit
// sides, shadows and sky agree.
engine::Vec3 ToSun() { return engine::Normalized({-0.42f, 0.82f, -0.40f}); }

// Where a camera looks at the ground, or a point ahead of it.
engine::Vec3 Focus(engine::Vec3 eye, engine::Vec3 forward) {
  // A level or rising view has no useful hit with the ground, so it takes 25 m. Looking down, the
  // ray meets y = 0 at -eye.y / forward.y: from 10 m up with forward.y = -0.5 that is 20 m. The
  // -0.05 limit keeps the divisor away from zero.
  float distance = 25.0f;
  if (forward.y < -0.05f) distance = std::clamp(-eye.y / forward.y, 4.0f, 40.0f);
  return eye + forward * distance;
}

}  // namespace

SceneRenderer::SceneRenderer() : lit_(InstanceLayout::VertexShader(kVertexBody).c_str(), kFragment, "lit") {
  viewProj_ = lit_.Uniform("uViewProj");
  lightViewProj_ = lit_.Uniform("uLightViewProj");
  shadow_ = lit_.Uniform("uShadow");
  toSun_ = lit_.Uniform("uToSun");
  eye_ = lit_.Uniform("uEye");
  horizon_ = lit_.Uniform("uHorizon");
  fog_ = lit_.Uniform("uFog");
  groundPattern_ = lit_.Uniform("uGroundPattern");
  unlit_ = lit_.Uniform("uUnlit");
}

SceneRenderer::View SceneRenderer::MakeView(const engine::Camera& camera, const engine::DrawnPlacements& drawn,
                                            float fieldOfView, float aspect) {
  engine::Placement place = drawn.Of(camera.gameObject());
  return MakeView(place.position, place.rotation, fieldOfView, camera.background, aspect);
}

SceneRenderer::View SceneRenderer::MakeView(engine::Vec3 eye, engine::Quat rotation, float fieldOfView,
                                            engine::Color background, float aspect) {
  View v;
  v.eye = eye;
  v.right = rotation.Rotate({1, 0, 0});
  v.up = rotation.Rotate({0, 1, 0});
  v.forward = rotation.Rotate({0, 0, 1});
  // Vertical angle in degrees. The clamp keeps the tangent finite (tan(75) = 3.73 at most), and
  // the culling, sky and particles must use the same clamped angle as the projection.
  float fov = std::clamp(fieldOfView, 5.0f, 150.0f);
  v.tanHalfY = std::tan(fov * engine::kDegToRad * 0.5f);
  v.tanHalfX = v.tanHalfY * aspect;
  v.viewProjection = Mat4::Perspective(fov, aspect, kNear, kFar) * Mat4::View(v.eye, rotation);
  v.sky = SkyColors::FromBackground(background);
  return v;
}

bool SceneRenderer::MayShow(const View& view, engine::Vec3 centre, float radius) {
  engine::Vec3 d = centre - view.eye;
  float z = engine::Dot(d, view.forward), x = engine::Dot(d, view.right), y = engine::Dot(d, view.up);
  if (z + radius < kNear || z - radius > kFar) return false;
  // The sphere against the four side planes, each leaned out by the view's
  // half angle (a plane's normal shrinks the radius by 1/sqrt(1 + tan^2)).
  float slackX = radius * std::sqrt(1 + view.tanHalfX * view.tanHalfX);
  float slackY = radius * std::sqrt(1 + view.tanHalfY * view.tanHalfY);
  // With a half angle of 45 degrees (tan = 1), a sphere of radius 1 ten metres ahead passes up to
  // |x| = 10 + 1.41. Near the corners one may pass unseen, which costs time but drops nothing
  // visible.
  return std::fabs(x) <= z * view.tanHalfX + slackX && std::fabs(y) <= z * view.tanHalfY + slackY;
}

bool SceneRenderer::Seen(const View& main, engine::Vec3 centre, float radius) const {
  if (MayShow(main, centre, radius)) return true;
  for (const View& pip : pipViews_)
    if (MayShow(pip, centre, radius)) return true;
  return false;
}

void SceneRenderer::Gather(const engine::World& world, const engine::DrawnPlacements& drawn, const View& main) {
  batch_.Clear();
  glow_.Clear();
  hasGround_ = false;
  const engine::Vec3 shadowFocus = Focus(main.eye, main.forward);
  const float shadowReach = ShadowMap::kHalfExtent * 1.42f;  // the shadow square's corners
  world.ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer& mesh) {
    if (!mesh.isActiveAndEnabled()) return;
    hasGround_ = true;  // any 3D content at all: the level stands on ground
    const engine::GameObject& object = mesh.gameObject();
    engine::Placement place = drawn.Of(object);
    engine::Quat rotation = place.rotation;
    engine::Vec3 size = mesh.size;
    // A zero y scale would zero a column of the model matrix, and the vertex shader would lose the
    // normal's y part with it.
    if (mesh.shape == engine::MeshShape::Plane) size.y = 1;
    int shape = ShapeIndex(mesh.shape);
    if (mesh.wheel && mesh.shape == engine::MeshShape::Cylinder) {
      // The vehicle package's wheel: axle along the object's x axis, size
      // [width, diameter, diameter]; steered about the vertical, then rolled
      // about the axle. Our cylinder stands along y, so it is laid on its side.
      engine::WheelPose pose = engine::WheelPoseOf(object);
      // Applied from right to left: the cylinder's y axis is tipped onto x, then it rolls, then it
      // steers. With roll and steer swapped, a steered wheel would roll about the unsteered axle.
      rotation = rotation * engine::Quat::Yaw(pose.steerDegrees) * engine::Quat::AxisAngle({1, 0, 0}, pose.spinDegrees) *
                 engine::Quat::AxisAngle({0, 0, 1}, -90);
      // The scale works in the cylinder's own axes, before the rotation: a wheel of [0.3, 0.8,
      // 0.8] becomes {0.8, 0.3, 0.8}, its width along y.
      size = {mesh.size.y, mesh.size.x, mesh.size.z};
      shape = kWheelShape;
    }
    // The offset turns with the object only, not with the wheel's steer and spin, so a rolling
    // wheel stays in place.
    engine::Vec3 centre = place.position + place.rotation.Rotate(mesh.offset);
    bool transparent = mesh.transparent || mesh.color.a < 0.999f;
    auto add = [&](engine::Vec3 at, engine::Vec3 extent) {
      // Half the box's diagonal encloses it however it is turned: 0.87 for a unit cube.
      float radius = 0.5f * extent.Length();
      engine::Vec3 fromFocus = at - shadowFocus;
      // A caster outside every view may still throw a shadow into one, so it is kept while near
      // the shadow square. Height is left out of the distance.
      bool shadowsOnScreen = mesh.castShadows && std::hypot(fromFocus.x, fromFocus.z) < shadowReach + radius;
      if (!Seen(main, at, radius) && !shadowsOnScreen) return;
      Instance instance{Mat4::Compose(at, rotation, extent), mesh.color};
      // See-through wins over unlit, since it needs the blended pass at the end of DrawView. What
      // goes to glow_ casts no shadow, whatever castShadows says.
      if (mesh.unlit && !transparent)
        glow_.AddOpaque(shape, instance, false);
      else if (transparent)
        batch_.AddTransparent(shape, instance, (at - main.eye).Length());
      else
        batch_.AddOpaque(shape, instance, mesh.castShadows);
    };
    // A see-through sheet is a small mark (a bay's floor); tiles would show their overlaps.
    if (mesh.shape == engine::MeshShape::Plane && !transparent)
      ForEachPlaneTile(size, [&](engine::Vec3 offset, engine::Vec3 extent) { add(centre + rotation.Rotate(offset), extent); });
    else
      add(centre, size);
  });
  bayLines_.Add(world, batch_);
  wayPaint_.Add(world, glow_);
  batch_.Upload(main.eye);
  glow_.Upload(main.eye);

  ground_.Clear();
  if (hasGround_) {
    // The ground lies 2 cm under y = 0, so a sheet laid at zero wins the depth test. A focus at x
    // = 149 centres it on 100, one at 151 on 200: at most 50 m off, which leaves 750 m of ground
    // on the shorter side.
    engine::Vec3 focus = Focus(main.eye, main.forward);
    // Whole 100 m steps, so the ground's pattern stays put under a moving camera.
    engine::Vec3 centre{std::round(focus.x / 100) * 100, -0.02f, std::round(focus.z / 100) * 100};
    ForEachPlaneTile({kGroundSize, 1, kGroundSize}, [&](engine::Vec3 offset, engine::Vec3 extent) {
      engine::Vec3 at = centre + offset;
      if (Seen(main, at, 0.5f * extent.Length()))
        ground_.AddOpaque(ShapeIndex(engine::MeshShape::Plane), {Mat4::Compose(at, {}, extent), kGroundColor}, false);
    });
  }
  ground_.Upload(main.eye);
}

// Sets the uniforms anew for each pass, as eye and sky change with the view and the two switches
// with the pass. The shadow matrix has to belong to the texture bound here, so both come from
// shadows_.
void SceneRenderer::DrawLit(const View& view, const InstanceBatch& batch, bool ground, bool transparent, bool unlit) {
  lit_.Use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, view.viewProjection.m);
  glUniformMatrix4fv(lightViewProj_, 1, GL_FALSE, shadows_.lightViewProjection().m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  glUniform1i(shadow_, 0);
  engine::Vec3 sun = ToSun();
  glUniform3f(toSun_, sun.x, sun.y, sun.z);
  glUniform3f(eye_, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(horizon_, view.sky.horizon.r, view.sky.horizon.g, view.sky.horizon.b);
  glUniform1f(fog_, kFog);
  glUniform1f(groundPattern_, ground ? 1.0f : 0.0f);
  glUniform1f(unlit_, unlit ? 1.0f : 0.0f);
  if (transparent)
    batch.DrawTransparent(meshes_);
  else
    batch.DrawOpaque(meshes_, false);
}

void SceneRenderer::DrawView(const View& view, const PixelRect& pixels, ParticleEffects* effects) {
  glViewport(pixels.x, pixels.y, pixels.width, pixels.height);
  // glClear ignores the viewport but obeys the scissor; without it a picture-in-picture view would
  // wipe the main one.
  glEnable(GL_SCISSOR_TEST);
  // Warming: the middle pixel only, which every full-screen pass covers.
  if (warming_)
    glScissor(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 1, 1);
  else
    glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
  glClearColor(view.sky.horizon.r, view.sky.horizon.g, view.sky.horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The meshes wind their front faces clockwise; GL's own winding is set
  // back at the end of the view.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Opaque objects go before ground and sky, so the depth test can reject the pixels they cover.
  // See-through ones come last, blended over the rest, with depth writes off so that they do not
  // hide one another or the sparks.
  DrawLit(view, batch_, false, false);
  if (glow_.drawnObjects() > 0) DrawLit(view, glow_, false, false, true);
  DrawLit(view, ground_, true, false);
  sky_.Draw(view.right, view.up, view.forward, view.tanHalfX, view.tanHalfY, view.sky, ToSun());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawLit(view, batch_, false, true);
  // The last argument is the height in pixels of one metre seen from one metre away: 720 / (2 *
  // tan(30)) = 624 for a 60 degree view 720 pixels high.
  if (effects) effects->Draw(view.viewProjection, float(pixels.height) / (2 * view.tanHalfY));
  // Must be on again before the next view: glClear leaves depth alone while the mask is off, and
  // DrawView clears before it sets the mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
}

bool SceneRenderer::Draw(const engine::World& world, const Letterbox& letterbox, GLuint framebuffer,
                         ParticleEffects* effects) {
  const engine::Camera* main = nullptr;
  // Emptied before any return, so a frame without a main camera leaves no old rectangles for the
  // UI to frame.
  pipCameras_.clear();
  pipRects_.clear();
  world.ForEachComponent<engine::Camera>([&](const engine::Camera& camera) {
    if (!camera.isActiveAndEnabled()) return;
    // Among equal depths the camera visited last wins, through >=. Picture-in-picture cameras
    // cannot become the main one; on their own they count as no camera.
    if (camera.isPictureInPicture())
      pipCameras_.push_back(&camera);
    else if (!main || camera.depth >= main->depth)
      main = &camera;
  });
  const PixelRect& screen = letterbox.viewport();
  if (!main && warming_) return false;
  if (!main) {
    // A screen of UI only: a dark backdrop under it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(screen.x, screen.y, screen.width, screen.height);
    glClearColor(kNoCameraBackground.r, kNoCameraBackground.g, kNoCameraBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return false;
  }
  // The main view fills the screen, whatever its shape; the sensor views
  // keep the size and shape the scene gave them (Camera.h). Moving bodies,
  // and what rides on them, are drawn blended between physics steps.
  const engine::DrawnPlacements drawn(world);
  const float aspect = float(screen.width) / float(screen.height);
  View mainView = MakeView(*main, drawn, main->FieldOfViewOn(aspect), aspect);
  pipViews_.clear();
  // pipCameras_, pipRects_ and pipViews_ stay in step by index, which the drawing loop below
  // relies on. The max guards the division against a rectangle of no height.
  for (const engine::Camera* camera : pipCameras_) {
    const engine::CanvasRect rect = camera->ViewportOn(world.screen());
    pipRects_.push_back(rect);
    pipViews_.push_back(MakeView(*camera, drawn, camera->fieldOfView, rect.size.x / std::max(1.0f, rect.size.y)));
  }
  Gather(world, drawn, mainView);
  // Render binds `framebuffer` again when it is done, so the views land in the caller's target.
  if (batch_.drawnObjects() > 0)
    shadows_.Render(batch_, meshes_, Focus(mainView.eye, mainView.forward), ToSun(), framebuffer, warming_);
  if (effects) effects->Upload();
  DrawView(mainView, screen, effects);
  for (size_t i = 0; i < pipCameras_.size(); ++i)
    DrawView(pipViews_[i], letterbox.CanvasToPixels(pipRects_[i]), effects);
  return true;
}

void SceneRenderer::WarmUp(const Letterbox& letterbox, GLuint framebuffer, ParticleEffects* effects) {
  const PixelRect& screen = letterbox.viewport();
  // From two metres up, looking ahead at a row of objects ten metres away.
  const View view = MakeView({0, 2, 0}, {}, 60, {0.5f, 0.7f, 0.9f, 1}, float(screen.width) / float(screen.height));
  batch_.Clear();
  for (int shape = 0; shape < kShapeCount; ++shape)
    batch_.AddOpaque(shape, {Mat4::Compose({float(shape) - 2, 1, 10}, {}, {1, 1, 1}), {0.6f, 0.6f, 0.6f, 1}}, true);
  batch_.AddTransparent(ShapeIndex(engine::MeshShape::Box),
                        {Mat4::Compose({0, 1, 8}, {}, {1, 1, 1}), {0.9f, 0.9f, 0.2f, 0.5f}}, 8);
  batch_.Upload(view.eye);
  ground_.Clear();
  ground_.AddOpaque(ShapeIndex(engine::MeshShape::Plane),
                    {Mat4::Compose({0, -0.02f, 0}, {}, {kGroundSize, 1, kGroundSize}), kGroundColor}, false);
  ground_.Upload(view.eye);
  warming_ = true;
  shadows_.Render(batch_, meshes_, Focus(view.eye, view.forward), ToSun(), framebuffer, true);
  if (effects) effects->UploadWarmUpSpark(view.eye + view.forward * 6);
  DrawView(view, screen, effects);
  if (effects) effects->Upload();  // back to the sparks of the game
  warming_ = false;
  // The row must not outlive the warm-up: drawnObjects() reads batch_, and the UI reads pipRects_.
  batch_.Clear();
  glow_.Clear();
  ground_.Clear();
  pipRects_.clear();
}

}  // namespace desktop
