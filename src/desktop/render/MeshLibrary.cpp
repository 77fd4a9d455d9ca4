/*
 * Generates the unit shapes as vertex and index lists on the CPU and copies each into its own pair
 * of GL buffers. A generator fills a Builder, Upload turns that into a Mesh, and the constructor
 * files the mesh under its shape index. Generators do not rely on the order in which they list
 * corners: winding is tested against a known outward direction and flipped where needed. The
 * constructor makes GL calls, so a context must be current by then.
 */
#include "desktop/render/MeshLibrary.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace desktop {

namespace {

using engine::Vec3;

struct Builder {
  std::vector<float> vertices;
  std::vector<uint16_t> indices;

  // Returns the new vertex's index: after the third one the list holds 21 floats, and 21 / 7 - 1 =
  // 2. Indices are 16 bits wide, so a shape may have at most 65536 vertices.
  uint16_t Vertex(Vec3 p, Vec3 n, float shade) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, shade});
    return uint16_t(vertices.size() / MeshLibrary::kFloatsPerVertex - 1);
  }
  // Triangles face outward when cross(b - a, c - a) points outward; the
  // renderer draws them as clockwise front faces (Mat4.h).
  void Triangle(uint16_t a, uint16_t b, uint16_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Gives the triangle three vertices of its own, so its normal and shade stay flat up to the
  // edges. The order in which the three Vertex calls run does not matter, as each returns the
  // index of the corner it added.
  void FacingTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n, float shade) {
    if (engine::Dot(engine::Cross(b - a, c - a), n) < 0) std::swap(b, c);
    Triangle(Vertex(a, n, shade), Vertex(b, n, shade), Vertex(c, n, shade));
  }
  // The corners must follow each other round the edge, in either direction, because the quad is
  // split along the diagonal from a to c.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, float shade) {
    FacingTriangle(a, b, c, n, shade);
    FacingTriangle(a, c, d, n, shade);
  }
};

Builder Box() {
  Builder b;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      // u and v are half edges along the other two axes: for axis 0 and sign -1 the face is
      // centred on (-0.5, 0, 0) and spans y and z.
      Vec3 n = axes[axis] * sign, u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
      Vec3 c = n * 0.5f;
      b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n, 1.0f);
    }
  return b;
}

Vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A disc of `segments` slices at height y: a hub whose sectors alternate in
// shade (the wheel's bolts) inside a plain rim.
void Cap(Builder& b, int segments, float y, Vec3 n, bool patterned) {
  const float step = 2 * engine::kPi / float(segments);
  for (int i = 0; i < segments; ++i) {
    float a0 = float(i) * step, a1 = float(i + 1) * step;
    // Slices alternate in pairs: 0 and 1 light, 2 and 3 dark. A segment count divisible by 4 keeps
    // the pattern even all the way round; 24 gives six light and six dark sectors.
    float hubShade = !patterned || (i % 4 < 2) ? 1.0f : 0.72f;
    b.FacingTriangle({0, y, 0}, Ring(a0, 0.22f, y), Ring(a1, 0.22f, y), n, hubShade);
    b.Quad(Ring(a0, 0.22f, y), Ring(a1, 0.22f, y), Ring(a1, 0.5f, y), Ring(a0, 0.5f, y), n, patterned ? 0.9f : 1.0f);
  }
}

Builder Cylinder(bool patterned) {
  Builder b;
  const int segments = 24;
  const float step = 2 * engine::kPi / float(segments);
  for (int i = 0; i < segments; ++i) {
    float a0 = float(i) * step, a1 = float(i + 1) * step;
    float shade = patterned && (i % 2) ? 0.86f : 1.0f;  // tread blocks
    Vec3 p00 = Ring(a0, 0.5f, -0.5f), p01 = Ring(a0, 0.5f, 0.5f), p10 = Ring(a1, 0.5f, -0.5f), p11 = Ring(a1, 0.5f, 0.5f);
    Vec3 n0 = Ring(a0, 1, 0), n1 = Ring(a1, 1, 0);
    // Each segment has its own four vertices, so the shade can jump between neighbours, while the
    // radial normals agree along the shared edge and the side still looks round.
    uint16_t v00 = b.Vertex(p00, n0, shade), v01 = b.Vertex(p01, n0, shade);
    uint16_t v10 = b.Vertex(p10, n1, shade), v11 = b.Vertex(p11, n1, shade);
    Vec3 mid = Ring((a0 + a1) * 0.5f, 1, 0);
    // Both triangles lie in one flat quad, so a single test against the direction through its
    // middle settles the winding of both.
    if (engine::Dot(engine::Cross(p10 - p00, p11 - p00), mid) >= 0) {
      b.Triangle(v00, v10, v11);
      b.Triangle(v00, v11, v01);
    } else {
      b.Triangle(v00, v11, v10);
      b.Triangle(v00, v01, v11);
    }
  }
  Cap(b, segments, 0.5f, {0, 1, 0}, patterned);
  Cap(b, segments, -0.5f, {0, -1, 0}, patterned);
  return b;
}

Builder Cone() {
  Builder b;
  const int segments = 20;
  const float step = 2 * engine::kPi / float(segments);
  const float slope = 0.5f;  // radius over height
  for (int i = 0; i < segments; ++i) {
    float a0 = float(i) * step, a1 = float(i + 1) * step, am = (a0 + a1) * 0.5f;
    // Perpendicular to the side: from rim to apex the side runs 0.5 inward and 1 up, and (-0.5, 1)
    // dot (1, 0.5) = 0.
    auto normal = [&](float a) { return engine::Normalized({std::cos(a), slope, std::sin(a)}); };
    Vec3 p0 = Ring(a0, 0.5f, -0.5f), p1 = Ring(a1, 0.5f, -0.5f), apex{0, 0.5f, 0};
    // The apex is repeated for each slice, since one shared vertex could hold only one normal;
    // each copy takes the direction of its slice's middle.
    uint16_t v0 = b.Vertex(p0, normal(a0), 1), v1 = b.Vertex(p1, normal(a1), 1), va = b.Vertex(apex, normal(am), 1);
    if (engine::Dot(engine::Cross(p1 - p0, apex - p0), normal(am)) >= 0)
      b.Triangle(v0, v1, va);
    else
      b.Triangle(v0, va, v1);
    b.FacingTriangle({0, -0.5f, 0}, p0, p1, {0, -1, 0}, 1);
  }
  return b;
}

Builder Plane() {
  Builder b;
  b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}, 1);
  return b;
}

Builder Sphere() {
  Builder b;
  const int rings = 12, segments = 20;
  for (int r = 0; r <= rings; ++r) {
    float phi = engine::kPi * float(r) / float(rings);
    // The last column repeats the first one's positions, so the index s + 1 below needs no wrap at
    // the seam. That makes 13 * 21 = 273 vertices.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * engine::kPi * float(s) / float(segments);
      Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      b.Vertex(n * 0.5f, n, 1);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // c is the vertex one ring below a: for r = 1, s = 0 the quad is 21, 22, 43, 42, cut into
      // 21, 22, 43 and 21, 43, 42. At the poles one of the two triangles collapses to almost no
      // area.
      uint16_t a = uint16_t(r * (segments + 1) + s), c = uint16_t(a + segments + 1);
      uint16_t quad[4] = {a, uint16_t(a + 1), uint16_t(c + 1), c};
      auto pos = [&](uint16_t i) {
        const float* v = &b.vertices[size_t(i) * MeshLibrary::kFloatsPerVertex];
        return Vec3{v[0], v[1], v[2]};
      };
      // The sphere is centred on the origin, so the sum of two opposite corners points outward.
      Vec3 out = pos(quad[0]) + pos(quad[2]);
      for (int t = 0; t < 2; ++t) {
        uint16_t i0 = quad[0], i1 = quad[1 + t], i2 = quad[2 + t];
        if (engine::Dot(engine::Cross(pos(i1) - pos(i0), pos(i2) - pos(i0)), out) >= 0)
          b.Triangle(i0, i1, i2);
        else
          b.Triangle(i0, i2, i1);
      }
    }
  return b;
}

// An arrow head on a shaft, outlined counter-clockwise seen from above (x to
// the right, z ahead), as a slab from y = -0.5 to 0.5.
Builder Arrow() {
  struct Point {
    float x, z;
  };
  const Point tip{0, 0.5f}, headLeft{-0.5f, 0}, shaftLeftTop{-0.2f, 0}, shaftLeftEnd{-0.2f, -0.5f},
      shaftRightEnd{0.2f, -0.5f}, shaftRightTop{0.2f, 0}, headRight{0.5f, 0};
  const Point outline[] = {tip, headLeft, shaftLeftTop, shaftLeftEnd, shaftRightEnd, shaftRightTop, headRight};
  auto at = [](Point p, float y) { return Vec3{p.x, y, p.z}; };
  Builder b;
  for (float y : {0.5f, -0.5f}) {
    Vec3 n{0, y * 2, 0};
    b.FacingTriangle(at(tip, y), at(headLeft, y), at(headRight, y), n, 1);
    b.Quad(at(shaftLeftTop, y), at(shaftLeftEnd, y), at(shaftRightEnd, y), at(shaftRightTop, y), n, 1);
  }
  // The rim: each edge's outward normal, as the outline runs counter-clockwise.
  const int points = int(std::size(outline));
  // The modulo closes the outline from headRight back to the tip. From the tip (0, 0.5) to
  // headLeft (-0.5, 0) the normal is (-0.5, 0, 0.5) before scaling: left and ahead, away from the
  // arrow.
  for (int i = 0; i < points; ++i) {
    Point a = outline[i], c = outline[(i + 1) % points];
    Vec3 n = engine::Normalized({c.z - a.z, 0, a.x - c.x});
    b.Quad(at(a, 0.5f), at(c, 0.5f), at(c, -0.5f), at(a, -0.5f), n, 0.85f);
  }
  return b;
}

// glBufferData copies the lists, so the Builder may go afterwards. The index buffer binding
// belongs to the bound vertex array, so calling this with one bound would replace its indices.
MeshLibrary::Mesh Upload(const Builder& b) {
  MeshLibrary::Mesh m;
  m.vertexBuffer = GlBuffer::Make();
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(float)), b.vertices.data(), GL_STATIC_DRAW);
  m.indexBuffer = GlBuffer::Make();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(uint16_t)), b.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = GLsizei(b.indices.size());
  return m;
}

}  // namespace

MeshLibrary::MeshLibrary() {
  meshes_[ShapeIndex(engine::MeshShape::Box)] = Upload(Box());
  meshes_[ShapeIndex(engine::MeshShape::Cylinder)] = Upload(Cylinder(false));
  // The wheel has no MeshShape value of its own and is reached through Get(int); an enum value of
  // 6 would collide with it.
  meshes_[kWheelShape] = Upload(Cylinder(true));
  meshes_[ShapeIndex(engine::MeshShape::Cone)] = Upload(Cone());
  meshes_[ShapeIndex(engine::MeshShape::Plane)] = Upload(Plane());
  meshes_[ShapeIndex(engine::MeshShape::Sphere)] = Upload(Sphere());
  meshes_[ShapeIndex(engine::MeshShape::Arrow)] = Upload(Arrow());
}

}  // namespace desktop
