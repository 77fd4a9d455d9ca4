#include "platform/vehicle/TyreGrip.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Ground-plane cross product: the turning effect of a push along `n` at arm `r`.
float TurningArm(Vec3 r, Vec3 n) { return r.x * n.z - r.z * n.x; }

// Solves a x = b for a small symmetric positive definite system, in place.
bool Solve(float a[kMaxAxles][kMaxAxles], float b[kMaxAxles], int n) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    if (std::fabs(a[pivot][col]) < 1e-12f) return false;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (int row = col + 1; row < n; ++row) {
      float f = a[row][col] / a[col][col];
      for (int k = col; k < n; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  for (int row = n - 1; row >= 0; --row) {
    for (int k = row + 1; k < n; ++k) b[row] -= a[row][k] * b[k];
    b[row] /= a[row][row];
  }
  return true;
}

}  // namespace

void ApplyTyreGrip(Rigidbody& body, std::span<const AxleContact> axles, float dt) {
  int n = std::min<int>(int(axles.size()), kMaxAxles);
  float mass = body.mass;
  float inertia = body.inertia();
  if (n == 0 || dt <= 0 || mass <= 0 || inertia <= 0) return;
  Vec3 center = body.worldCenterOfMass();
  // k[i][j]: how much a unit impulse at axle j changes the sideways speed of axle i.
  float k[kMaxAxles][kMaxAxles];
  float impulse[kMaxAxles];
  for (int i = 0; i < n; ++i) {
    Vec3 ri = axles[i].point - center;
    for (int j = 0; j < n; ++j) {
      Vec3 rj = axles[j].point - center;
      k[i][j] = Dot(axles[i].lateral, axles[j].lateral) / mass +
                TurningArm(ri, axles[i].lateral) * TurningArm(rj, axles[j].lateral) / inertia;
    }
    impulse[i] = -Dot(body.PointVelocity(axles[i].point), axles[i].lateral);
  }
  if (!Solve(k, impulse, n)) return;
  for (int i = 0; i < n; ++i) {
    float force = std::clamp(impulse[i] / dt, -axles[i].maxForce, axles[i].maxForce);
    body.AddForceAtPosition(axles[i].lateral * force, axles[i].point);
  }
}

}  // namespace engine
