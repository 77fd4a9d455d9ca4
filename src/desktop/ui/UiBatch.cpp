/*
 * Builds 2D shapes as triangles on the CPU and hands them to OpenGL in one draw. Begin stores the
 * target size and atlas and empties the lists, the shape methods append vertices and indices, and
 * Flush uploads and draws them, so call order is paint order. Rounded shapes go through Outline,
 * which leaves points and normals in two shared scratch lists, and then FillOutline, which must
 * read them before another shape overwrites them. Ring, Spike and Glyph lay out their own
 * triangles. Flat shapes sample a white texel, so they share one shader and one texture with text.
 */
#include "desktop/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/DrawStats.h"

namespace desktop {

namespace {

// Maps pixels to clip space without flipping y: in an 800 pixel wide target x = 400 becomes 400 /
// 800 * 2 - 1 = 0, and y = 0 is the bottom edge.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uInvSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos * uInvSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas's red channel only scales alpha, so a glyph's coverage shapes its edges while its
// colour stays that of the vertex.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() { outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

constexpr float kFeather = 0.5f;  // half the anti-aliased fringe, pixels

engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Corner arcs get more points the larger they are on screen.
int ArcSegments(float radius) { return radius < 0.75f ? 0 : std::clamp(int(radius * 0.6f) + 2, 2, 16); }

}  // namespace

// Needs a current GL context, as it compiles the shader and makes the buffers.
UiBatch::UiBatch() : program_(kVertex, kFragment, "ui") {
  invSize_ = program_.Uniform("uInvSize");
  atlas_ = program_.Uniform("uAtlas");
  // Clearing a vector keeps its memory, so frames within these sizes append without reallocating.
  vertices_.reserve(1 << 15);
  indices_.reserve(1 << 16);
  outline_.reserve(256);
  normals_.reserve(256);
  vao_ = GlVertexArray::Make();
  vertexBuffer_ = GlBuffer::Make();
  indexBuffer_ = GlBuffer::Make();
  // The vertex array must be bound first: it records the index buffer binding, and each attribute
  // pointer captures the vertex buffer bound at that moment.
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

// Drops anything queued but not flushed. Both sizes must be above zero, since Flush divides by
// them.
void UiBatch::Begin(int drawableWidth, int drawableHeight, GLuint atlas, float whiteU, float whiteV) {
  width_ = drawableWidth;
  height_ = drawableHeight;
  atlasTexture_ = atlas;
  whiteU_ = whiteU;
  whiteV_ = whiteV;
  vertices_.clear();
  indices_.clear();
}

// The returned index counts from the start of the current batch, so it is meaningless once the
// lists are cleared.
uint32_t UiBatch::Push(float x, float y, engine::Color c) {
  vertices_.push_back({x, y, whiteU_, whiteV_, c.r, c.g, c.b, c.a});
  return uint32_t(vertices_.size() - 1);
}

void UiBatch::Outline(const Box& box, float radius, float degrees) {
  outline_.clear();
  normals_.clear();
  // A radius beyond half the shorter side becomes that half: 30 on a box with half sizes 50 and 20
  // becomes 20, giving rounded ends. That makes 14 segments, so 15 points a corner and 60 in all.
  radius = std::clamp(radius, 0.0f, std::min(box.hw, box.hh));
  int segments = ArcSegments(radius);
  float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
  // Corner centres counter-clockwise from the bottom-right, each with its arc.
  const float corners[4][3] = {{1, -1, -90}, {1, 1, 0}, {-1, 1, 90}, {-1, -1, 180}};
  for (const auto& corner : corners) {
    float ccx = corner[0] * (box.hw - radius), ccy = corner[1] * (box.hh - radius);
    for (int i = 0; i <= segments; ++i) {
      float a = (corner[2] + 90.0f * float(i) / float(std::max(segments, 1))) * engine::kDegToRad;
      float nx = std::cos(a), ny = std::sin(a);
      if (segments == 0) {  // a sharp corner: its normal is the diagonal
        nx = corner[0] * 0.70710678f;
        ny = corner[1] * 0.70710678f;
      }
      // An arc point is the corner's centre plus its normal times the radius. Both are turned by
      // the angle, but only the point is moved to the box's place.
      float lx = ccx + nx * radius, ly = ccy + ny * radius;
      outline_.push_back(box.cx + lx * c - ly * s);
      outline_.push_back(box.cy + lx * s + ly * c);
      normals_.push_back(nx * c - ny * s);
      normals_.push_back(nx * s + ny * c);
      if (segments == 0) break;
    }
  }
}

// A fan from the centre fills the inside and a quad along each edge makes the fringe, so the
// outline must be convex with the centre inside it. A sharp rectangle has 4 points, giving 9
// vertices and 12 triangles.
void UiBatch::FillOutline(float cx, float cy, const engine::Color& bottom, const engine::Color& top, float boxBottom,
                          float boxHeight, float feather) {
  const size_t n = outline_.size() / 2;
  if (n < 3) return;
  auto colorAt = [&](float y, float alphaScale) {
    // A height of 0 selects the bottom colour throughout, which is how callers ask for a flat
    // fill. The clamp serves fringe points that lie beyond the box.
    float t = boxHeight > 0 ? std::clamp((y - boxBottom) / boxHeight, 0.0f, 1.0f) : 0.0f;
    engine::Color col = Lerp(bottom, top, t);
    col.a *= alphaScale;
    return col;
  };
  // A sharp corner's diagonal normal must move the corner sqrt(2) times as far
  // for its edges to move by `feather`.
  uint32_t centre = Push(cx, cy, colorAt(cy, 1));
  uint32_t first = uint32_t(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    float nx = normals_[2 * i], ny = normals_[2 * i + 1];
    float reach = (std::fabs(std::fabs(nx) - std::fabs(ny)) < 1e-3f) ? feather * 1.41421356f : feather;
    float x = outline_[2 * i], y = outline_[2 * i + 1];
    Push(x - nx * reach, y - ny * reach, colorAt(y, 1));
    Push(x + nx * reach, y + ny * reach, colorAt(y, 0));
  }
  for (size_t i = 0; i < n; ++i) {
    uint32_t in0 = first + uint32_t(2 * i), out0 = in0 + 1;
    // The remainder joins the last point back to the first, closing the outline.
    uint32_t in1 = first + uint32_t(2 * ((i + 1) % n)), out1 = in1 + 1;
    indices_.insert(indices_.end(), {centre, in0, in1, in0, out0, out1, in0, out1, in1});
  }
}

void UiBatch::Rect(const Box& box, engine::Color color, float radius, const engine::Color* top) {
  if (box.hw <= 0 || box.hh <= 0 || color.a <= 0) return;
  Outline(box, radius, 0);
  FillOutline(box.cx, box.cy, color, top ? *top : color, box.cy - box.hh, 2 * box.hh, kFeather);
}

void UiBatch::RotatedRect(const Box& box, float degrees, engine::Color color, float radius) {
  if (box.hw <= 0 || box.hh <= 0 || color.a <= 0) return;
  Outline(box, radius, degrees);
  FillOutline(box.cx, box.cy, color, color, 0, 0, kFeather);
}

// The blur is passed as the feather: with 10, the shade is full 10 pixels inside the edge, half at
// the edge and gone 10 pixels outside.
void UiBatch::Shadow(const Box& box, float radius, float alpha, float blur) {
  if (box.hw <= 0 || box.hh <= 0 || alpha <= 0) return;
  Outline(box, radius + 0.01f, 0);
  engine::Color shade{0, 0, 0, alpha};
  FillOutline(box.cx, box.cy, shade, shade, 0, 0, blur);
}

void UiBatch::Ring(const Box& box, float thickness, engine::Color color) {
  float outer = std::min(box.hw, box.hh), inner = std::max(0.0f, outer - thickness);
  if (outer <= 0 || color.a <= 0) return;
  // More points for larger rings: an outer radius of 50 gives 52, and from 105 on the count stays
  // at 96.
  const int n = std::clamp(int(outer * 0.8f) + 12, 16, 96);
  engine::Color clear = color;
  clear.a = 0;
  // Four rings of points: outside the fringe, the outer edge, the inner edge,
  // inside the fringe; the three bands between them are quads.
  const float radii[4] = {outer + kFeather, outer - kFeather, inner + kFeather, std::max(0.0f, inner - kFeather)};
  uint32_t first = uint32_t(vertices_.size());
  for (int i = 0; i < n; ++i) {
    float a = 2 * engine::kPi * float(i) / float(n), x = std::cos(a), y = std::sin(a);
    for (int k = 0; k < 4; ++k) Push(box.cx + x * radii[k], box.cy + y * radii[k], (k == 1 || k == 2) ? color : clear);
  }
  for (int i = 0; i < n; ++i) {
    uint32_t a = first + uint32_t(4 * i), b = first + uint32_t(4 * ((i + 1) % n));
    for (uint32_t k = 0; k < 3; ++k) indices_.insert(indices_.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
  }
}

void UiBatch::Triangle(const Box& box, float degrees, engine::Color color) {
  // A sideways triangle swaps the box's sides so it still fills the box.
  float turn = std::fmod(std::fabs(degrees), 180.0f);
  // Opposite directions count alike: 270 degrees leaves 90, which is sideways, while 180 leaves 0,
  // which is not.
  bool sideways = turn > 45.0f && turn < 135.0f;
  Spike(sideways ? Box{box.cx, box.cy, box.hh, box.hw} : box, degrees, color);
}

// Scaling about the incentre moves all three edges by the same distance, so no corner normals are
// needed. With hw 2 and hh 3 the sides are 5, 5 and 6, the incentre is at x = -0.5 and the inner
// radius is 1.5; growing by 0.5 scales by 2 / 1.5.
void UiBatch::Spike(const Box& box, float degrees, engine::Color color) {
  if (box.hw <= 0 || box.hh <= 0 || color.a <= 0) return;
  // Pointing along +x in its own frame, then turned.
  float hw = box.hw, hh = box.hh;
  float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
  const float local[3][2] = {{hw, 0}, {-hw, hh}, {-hw, -hh}};
  // The fringe grows the triangle about its incentre.
  float side = std::sqrt(4 * hw * hw + hh * hh), base = 2 * hh;
  // Each corner is weighted by the length of the side opposite it; y is 0 by symmetry.
  float inX = (base * hw + side * -hw + side * -hw) / (base + 2 * side);
  float area = 2 * hw * hh, inRadius = area / ((base + 2 * side) * 0.5f);
  outline_.clear();
  normals_.clear();
  for (const auto& p : local) {
    float lx = p[0], ly = p[1];
    outline_.push_back(box.cx + lx * c - ly * s);
    outline_.push_back(box.cy + lx * s + ly * c);
  }
  float icx = box.cx + inX * c, icy = box.cy + inX * s;
  auto at = [&](int i, float grow) {
    float k = (inRadius + grow) / std::max(inRadius, 1e-3f);
    return std::pair{icx + (outline_[2 * i] - icx) * k, icy + (outline_[2 * i + 1] - icy) * k};
  };
  engine::Color clear = color;
  clear.a = 0;
  uint32_t centre = Push(icx, icy, color);
  uint32_t first = uint32_t(vertices_.size());
  for (int i = 0; i < 3; ++i) {
    auto [ix, iy] = at(i, -kFeather);
    auto [ox, oy] = at(i, kFeather);
    Push(ix, iy, color);
    Push(ox, oy, clear);
  }
  for (uint32_t i = 0; i < 3; ++i) {
    uint32_t in0 = first + 2 * i, out0 = in0 + 1, in1 = first + 2 * ((i + 1) % 3), out1 = in1 + 1;
    indices_.insert(indices_.end(), {centre, in0, in1, in0, out0, out1, in0, out1, in1});
  }
}

// v1 goes with the lower edge because the atlas's rows run downwards while y runs up. There is no
// fringe, as the atlas already holds smooth edges.
void UiBatch::Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    engine::Color color) {
  uint32_t first = uint32_t(vertices_.size());
  vertices_.push_back({x0, y0, u0, v1, color.r, color.g, color.b, color.a});
  vertices_.push_back({x1, y0, u1, v1, color.r, color.g, color.b, color.a});
  vertices_.push_back({x1, y1, u1, v0, color.r, color.g, color.b, color.a});
  vertices_.push_back({x0, y1, u0, v0, color.r, color.g, color.b, color.a});
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void UiBatch::Flush() {
  if (indices_.empty()) return;
  program_.Use();
  glUniform2f(invSize_, 1.0f / float(width_), 1.0f / float(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glUniform1i(atlas_, 0);
  glViewport(0, 0, width_, height_);
  // Without depth testing later triangles cover earlier ones, and without culling their winding
  // does not matter. These states stay set after the draw.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_.id());
  size_t vertexBytes = vertices_.size() * sizeof(Vertex), indexBytes = indices_.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
  // Doubling leaves room for growth, and the capacity never shrinks.
  if (vertexBytes > vertexCapacity_) vertexCapacity_ = vertexBytes * 2;
  // Fresh storage each time lets the driver keep the old one for draws still reading it, instead
  // of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
  if (indexBytes > indexCapacity_) indexCapacity_ = indexBytes * 2;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), indices_.data());
  glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT, nullptr);
  FrameDrawStats().Add(static_cast<long long>(indices_.size() / 3));
  glBindVertexArray(0);
  vertices_.clear();
  indices_.clear();
}

}  // namespace desktop
