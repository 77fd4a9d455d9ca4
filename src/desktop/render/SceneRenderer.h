#pragma once
// Draws the 3D scene: the main view through the enabled camera with the
// highest depth, then each enabled sensor camera as a picture-in-picture view.
// Per frame: gather every active MeshRenderer into instances, draw the sun's
// shadow map, then each view (lit objects, ground, sky, see-through objects).

#include <vector>

#include "desktop/Letterbox.h"
#include "desktop/render/BayLines.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/GroundPathPaint.h"
#include "desktop/render/InstanceBatch.h"
#include "desktop/render/MeshLibrary.h"
#include "desktop/render/ShadowMap.h"
#include "desktop/render/SkyPass.h"

namespace engine {
class Camera;
class DrawnPlacements;
class World;
}  // namespace engine

namespace desktop {

class ParticleEffects;

class SceneRenderer {
 public:
  SceneRenderer();

  // Draws the world onto the whole screen. False when no camera is on
  // (a screen of UI only), in which case nothing was drawn.
  bool Draw(const engine::World& world, const Letterbox& letterbox, ParticleEffects* effects);
  // The picture-in-picture views of the last frame, in canvas units: the UI
  // draws a frame around each.
  const std::vector<engine::CanvasRect>& pictureInPicture() const { return pipRects_; }
  int drawnObjects() const { return batch_.drawnObjects(); }
  // The UI hides the scene this frame: nothing of it is drawn, no frames either.
  void Skip() { pipRects_.clear(); }
  // Draws one object of every shape (casting shadows, and one see-through),
  // the ground, the sky and a spark, into one pixel of the target bound and
  // one of the shadow map: nothing shows (an opaque panel is over it), but the
  // driver meets every program and state that a level's frames use and
  // compiles them then, not in the first frame the player sees of a level (a
  // software rasteriser compiles a shader for each state it meets: some 20 to
  // 30 ms in a level's first 3D frame). What it compiled serves every later
  // scene, and any size of the same target.
  void WarmUp(const Letterbox& letterbox, ParticleEffects* effects);

 private:
  struct View {
    Mat4 viewProjection;
    engine::Vec3 eye, right, up, forward;
    float tanHalfX = 1, tanHalfY = 1;
    SkyColors sky;
  };
  static View MakeView(const engine::Camera& camera, const engine::DrawnPlacements& drawn, float fieldOfView,
                       float aspect);
  static View MakeView(engine::Vec3 eye, engine::Quat rotation, float fieldOfView, engine::Color background,
                       float aspect);
  // Whether a sphere may show in `view`: llvmpipe transforms vertices on one
  // thread, so objects behind the camera or beside the view are left out.
  static bool MayShow(const View& view, engine::Vec3 centre, float radius);
  // In the main view or a picture-in-picture one.
  bool Seen(const View& main, engine::Vec3 centre, float radius) const;
  void Gather(const engine::World& world, const engine::DrawnPlacements& drawn, const View& main);
  void DrawView(const View& view, const PixelRect& pixels, ParticleEffects* effects);
  void DrawLit(const View& view, const InstanceBatch& batch, bool ground, bool transparent, bool unlit = false);

  MeshLibrary meshes_;
  InstanceBatch batch_;
  InstanceBatch ground_;
  InstanceBatch glow_;  // unlit: shown in their own colour
  ShadowMap shadows_;
  SkyPass sky_;
  GlProgram lit_;
  GLint viewProj_, lightViewProj_, shadow_, toSun_, eye_, horizon_, fog_, groundPattern_, unlit_;
  BayLines bayLines_;
  GroundPathPaint wayPaint_;
  bool hasGround_ = false;
  bool warming_ = false;
  std::vector<const engine::Camera*> pipCameras_;
  std::vector<View> pipViews_;
  std::vector<engine::CanvasRect> pipRects_;
};

}  // namespace desktop
