#pragma once
// Column-major 4x4 matrices for the renderer, in the engine's left-handed
// frame (x right, y up, z forward). Projections map z forward into GL's clip
// space without a mirror, so winding seen from outside stays clockwise.

#include <cmath>

#include "platform/core/Math.h"

namespace desktop {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  engine::Vec3 TransformPoint(engine::Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return w != 0 ? engine::Vec3{x / w, y / w, z / w} : engine::Vec3{x, y, z};
  }

  // Translation * rotation * scale: the placement of a drawn shape.
  static Mat4 Compose(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
    Mat4 r;
    engine::Vec3 ax = q.Rotate({1, 0, 0}) * s.x, ay = q.Rotate({0, 1, 0}) * s.y, az = q.Rotate({0, 0, 1}) * s.z;
    r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
    r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
    r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
  }

  // The view of an eye at `eye` turned by `rotation`: camera space has x right,
  // y up and z along the view.
  static Mat4 View(engine::Vec3 eye, engine::Quat rotation) {
    engine::Vec3 r = rotation.Rotate({1, 0, 0}), u = rotation.Rotate({0, 1, 0}), f = rotation.Rotate({0, 0, 1});
    return Basis(eye, r, u, f);
  }
  static Mat4 LookAlong(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 upHint) {
    engine::Vec3 f = engine::Normalized(forward);
    engine::Vec3 r = engine::Normalized(engine::Cross(upHint, f));
    engine::Vec3 u = engine::Cross(f, r);
    return Basis(eye, r, u, f);
  }
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4 p;
    float f = 1.0f / std::tan(fovYDegrees * engine::kDegToRad * 0.5f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    p.at(3, 3) = 0;
    return p;
  }
  // Box of half-widths `hx`, `hy` around the view axis, depth from nearZ to farZ.
  static Mat4 Orthographic(float hx, float hy, float nearZ, float farZ) {
    Mat4 p;
    p.at(0, 0) = 1 / hx;
    p.at(1, 1) = 1 / hy;
    p.at(2, 2) = 2 / (farZ - nearZ);
    p.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return p;
  }

 private:
  static Mat4 Basis(engine::Vec3 eye, engine::Vec3 r, engine::Vec3 u, engine::Vec3 f) {
    Mat4 v;
    v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -engine::Dot(r, eye);
    v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -engine::Dot(u, eye);
    v.at(2, 0) = f.x, v.at(2, 1) = f.y, v.at(2, 2) = f.z, v.at(2, 3) = -engine::Dot(f, eye);
    return v;
  }
};

}  // namespace desktop
