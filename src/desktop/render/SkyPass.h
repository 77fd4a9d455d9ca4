#pragma once
// The sky: a gradient from the camera's background colour overhead to a pale
// haze at the horizon, with a glow around the sun. Drawn after the opaque
// objects, only where nothing else was drawn (depth at the far plane), so it
// costs no overdraw.

#include "desktop/render/Gl.h"

#include "desktop/render/GlObject.h"
#include "desktop/render/GlProgram.h"
#include "platform/core/Math.h"

namespace desktop {

struct SkyColors {
  engine::Color zenith;
  engine::Color horizon;
  // The haze far objects fade into: the horizon colour.
  static SkyColors FromBackground(engine::Color background);
};

class SkyPass {
 public:
  SkyPass();

  // `right`, `up`, `forward`: the camera's axes; `tanHalfX`/`tanHalfY`: the
  // half extents of its view at unit distance.
  void Draw(engine::Vec3 right, engine::Vec3 up, engine::Vec3 forward, float tanHalfX, float tanHalfY,
            const SkyColors& colors, engine::Vec3 toSun) const;

 private:
  GlProgram program_;
  GLint right_, up_, forward_, zenith_, horizon_, sun_;
  GlVertexArray vao_;
};

}  // namespace desktop
