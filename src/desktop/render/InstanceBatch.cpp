/*
 * Gathers a frame's shapes, sorts them and draws them instanced from one GPU buffer. The add calls
 * fill the lists, Upload sorts these, lays them end to end and sends them, and the draw calls then
 * only pick ranges out of that buffer. So the order is Clear, adds, Upload, draws; an instance
 * added after Upload has no data in the buffer yet.
 */
#include "desktop/render/InstanceBatch.h"

#include <algorithm>

#include "desktop/render/DrawStats.h"

namespace desktop {

InstanceBatch::InstanceBatch() : vao_(GlVertexArray::Make()), instanceBuffer_(GlBuffer::Make()) {}

void InstanceBatch::Clear() {
  for (auto& v : opaque_) v.clear();
  for (auto& v : noShadow_) v.clear();
  transparent_.clear();
}

void InstanceBatch::AddOpaque(int shape, const Instance& instance, bool castsShadow) {
  (castsShadow ? opaque_ : noShadow_)[shape].push_back(instance);
}

namespace {

engine::Vec3 Centre(const Instance& i) { return {i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)}; }

void SortFrontToBack(std::vector<Instance>& v, engine::Vec3 eye, bool planes) {
  std::sort(v.begin(), v.end(), [&](const Instance& a, const Instance& b) {
    engine::Vec3 ca = Centre(a), cb = Centre(b);
    // Sheets go from the highest down, since seen from above one lying over another hides it
    // whatever the distance to the eye; equal heights fall back to distance.
    if (planes && ca.y != cb.y) return ca.y > cb.y;
    engine::Vec3 da = ca - eye, db = cb - eye;
    return engine::Dot(da, da) < engine::Dot(db, db);
  });
}

}  // namespace

void InstanceBatch::Upload(engine::Vec3 eye) {
  for (int s = 0; s < kShapeCount; ++s) {
    bool planes = s == ShapeIndex(engine::MeshShape::Plane);
    SortFrontToBack(opaque_[s], eye, planes);
    SortFrontToBack(noShadow_[s], eye, planes);
  }
  // Farthest first, so that nearer ones blend over those behind.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const TransparentInstance& a, const TransparentInstance& b) { return a.distance > b.distance; });
  staging_.clear();
  for (int s = 0; s < kShapeCount; ++s) {
    // Casters come first within each shape, so one range serves both kinds of draw: with 3 casters
    // and 2 others the first shape starts at 0, a casters-only draw takes 3, a full one takes 5,
    // and the next shape starts at 5.
    firstOpaque_[s] = staging_.size();
    casterCount_[s] = opaque_[s].size();
    staging_.insert(staging_.end(), opaque_[s].begin(), opaque_[s].end());
    staging_.insert(staging_.end(), noShadow_[s].begin(), noShadow_[s].end());
    totalCount_[s] = staging_.size() - firstOpaque_[s];
  }
  firstTransparent_ = staging_.size();
  for (const TransparentInstance& t : transparent_) staging_.push_back(t.instance);

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  // Room for at least one instance, so the storage is never of size zero. Doubling on growth means
  // 100 instances reserve 200, and the size then stays put until more than 200 are needed.
  size_t bytes = std::max<size_t>(staging_.size(), 1) * sizeof(Instance);
  if (bytes > bufferCapacity_) bufferCapacity_ = bytes * 2;
  // Fresh storage each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferCapacity_), nullptr, GL_STREAM_DRAW);
  if (!staging_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(Instance)), staging_.data());
}

void InstanceBatch::Bind(const MeshLibrary::Mesh& mesh, size_t instanceOffset) const {
  glBindVertexArray(vao_.id());
  InstanceLayout::Bind(mesh.vertexBuffer.id(), mesh.indexBuffer.id(), instanceBuffer_.id(), instanceOffset);
}

void InstanceBatch::DrawRange(const MeshLibrary& meshes, int shape, size_t first, size_t count) const {
  if (count == 0) return;
  const MeshLibrary::Mesh& mesh = meshes.Get(shape);
  Bind(mesh, first);
  // Planes are one-sided sheets; everything else is closed and culled.
  if (shape == ShapeIndex(engine::MeshShape::Plane))
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
  FrameDrawStats().Add(static_cast<long long>(mesh.indexCount / 3) * static_cast<long long>(count));
}

void InstanceBatch::DrawOpaque(const MeshLibrary& meshes, bool castersOnly) const {
  for (int s = 0; s < kShapeCount; ++s)
    DrawRange(meshes, s, firstOpaque_[s], castersOnly ? casterCount_[s] : totalCount_[s]);
}

void InstanceBatch::DrawTransparent(const MeshLibrary& meshes) const {
  // One draw call per instance, because neighbours in distance order may have different shapes.
  for (size_t i = 0; i < transparent_.size(); ++i) DrawRange(meshes, transparent_[i].shape, firstTransparent_ + i, 1);
}

int InstanceBatch::drawnObjects() const { return int(staging_.size()); }

}  // namespace desktop
