/*
 * Turns each shape into four vertices that carry their own mode, so that shapes and text can share
 * one program and one draw call and still overlap in the order they were added. Begin sets the
 * target size and font texture, the shape methods all go through Quad, and Flush uploads and draws
 * what has gathered, either at End or earlier when the buffer is full. A GL context must be
 * current from the constructor to the destructor.
 */
#include "desktop/UiBatch.h"

#include <cmath>
#include <cstdint>

namespace desktop {

namespace {

// Maps pixels to clip space: x 400 in a drawable 800 wide becomes 400 / 800 * 2 - 1 = 0, the
// middle.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;   // position from the centre, half size
layout(location = 4) in vec2 aShape;   // radius, mode
uniform vec2 uInvSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec2 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPos * uInvSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode is a QuadMode sent as a float, so it is compared halfway between the whole values.
// Apart from glyphs, each mode works out a distance in pixels, negative inside the shape. `0.5 -
// distance` then fades the edge over one pixel: half a pixel inside gives 1, on the edge 0.5, half
// a pixel outside 0.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec2 vShape;
uniform sampler2D uAtlas;
out vec4 outColor;
float RoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Edge(vec2 p, vec2 a, vec2 b) {
  vec2 d = normalize(b - a);
  return dot(p - a, vec2(d.y, -d.x));
}
void main() {
  vec2 p = vLocal.xy, h = vLocal.zw;
  float r = vShape.x, mode = vShape.y, alpha;
  if (mode < 0.5) {
    alpha = clamp(0.5 - RoundBox(p, h, min(r, min(h.x, h.y))), 0.0, 1.0);
  } else if (mode < 1.5) {
    alpha = texture(uAtlas, vUv).r;
  } else if (mode < 2.5) {
    float radius = min(h.x, h.y) - r;
    alpha = clamp(0.5 - (abs(length(p) - radius) - r), 0.0, 1.0);
  } else if (mode < 3.5) {
    vec2 a = vec2(-h.x, -h.y), b = vec2(-h.x, h.y), c = vec2(h.x, 0.0);
    float d = max(max(Edge(p, b, a), Edge(p, a, c)), Edge(p, c, b));
    alpha = clamp(0.5 - d, 0.0, 1.0);
  } else {
    float blur = 10.0;
    alpha = 1.0 - smoothstep(-blur, blur, RoundBox(p, h - blur, r));
  }
  outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace

UiBatch::UiBatch() : program_(kVertex, kFragment, "ui") {
  invSize_ = program_.Uniform("uInvSize");
  atlas_ = program_.Uniform("uAtlas");
  vertices_.reserve(kMaxQuads * 4);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    // Indices are 16-bit: 16000 quads use vertices 0 to 63999, which fits below 65536. A kMaxQuads
    // above 16384 would wrap around here.
    uint16_t b = uint16_t(q * 4);
    indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
  }
  // The index buffer's binding is recorded in the bound vertex array, so Flush need not bind it
  // again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  auto attribute = [&](GLuint index, int count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  // The numbers match the locations in kVertex. Attribute 3 reads four floats from lx, so hx and
  // hy must stay right behind lx and ly in Vertex.
  attribute(0, 2, offsetof(Vertex, x));
  attribute(1, 2, offsetof(Vertex, u));
  attribute(2, 4, offsetof(Vertex, r));
  attribute(3, 4, offsetof(Vertex, lx));
  attribute(4, 2, offsetof(Vertex, radius));
  glBindVertexArray(0);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int drawableWidth, int drawableHeight, GLuint fontTexture) {
  width_ = drawableWidth;
  height_ = drawableHeight;
  fontTexture_ = fontTexture;
  vertices_.clear();
}

void UiBatch::Quad(const Box& box, float degrees, const engine::Color& bottom, const engine::Color& top, float radius,
                   QuadMode mode, float u0, float v0, float u1, float v1) {
  // Empty or inverted boxes are dropped, so a box that Inset shrank to nothing draws nothing.
  if (box.hw <= 0 || box.hh <= 0) return;
  // Makes room before adding, so a batch cannot outgrow the vertex and index buffers. What is
  // already gathered is drawn first, which keeps the order.
  if (vertices_.size() + 4 > kMaxQuads * 4) Flush();
  float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // v0 belongs to the top edge and v1 to the bottom, as the atlas rows run downward while y here
  // runs up.
  const float uvs[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  float m = float(mode);
  for (int i = 0; i < 4; ++i) {
    // The unturned offset also goes to the shader, so distances are measured in the box's own axes
    // whatever its rotation.
    float lx = corners[i][0] * box.hw, ly = corners[i][1] * box.hh;
    const engine::Color& col = corners[i][1] > 0 ? top : bottom;
    vertices_.push_back({box.cx + lx * c - ly * s, box.cy + lx * s + ly * c, uvs[i][0], uvs[i][1], col.r, col.g, col.b,
                         col.a, lx, ly, box.hw, box.hh, radius, m});
  }
}

void UiBatch::Rect(const Box& box, engine::Color color, float radius, const engine::Color* top) {
  Quad(box, 0, color, top ? *top : color, radius, QuadMode::RoundedRect);
}

void UiBatch::Shadow(const Box& box, float radius, float alpha) {
  engine::Color shade{0, 0, 0, alpha};
  // The quad grows by 10 pixels a side to hold the fade, and the shader's `blur` of 10 takes the
  // same amount off again, so the two must change together. The shadow is full 10 pixels inside
  // the box's edge, half on it and gone 10 pixels outside.
  Quad(box.Inset(-10), 0, shade, shade, radius, QuadMode::Shadow);
}

void UiBatch::Ring(const Box& box, float thickness, engine::Color color) {
  // Half the thickness goes in as the radius. With thickness 4 and half size 20 the line's middle
  // lies at 18, so it covers 16 to 20 and stays inside the box.
  Quad(box, 0, color, color, thickness * 0.5f, QuadMode::Ring);
}

void UiBatch::Triangle(const Box& box, float degrees, engine::Color color) {
  // The shader's triangle points along +x of the quad; turning the quad turns it.
  bool sideways = std::fmod(std::fabs(degrees), 180.0f) > 45.0f && std::fmod(std::fabs(degrees), 180.0f) < 135.0f;
  // A quarter turn swaps width and height, so they are swapped beforehand: half sizes 10 by 20
  // become 20 by 10, which turned by 90 degrees fill the 10 by 20 box again.
  Box b = sideways ? Box{box.cx, box.cy, box.hh, box.hw} : box;
  Quad(b, degrees, color, color, 0, QuadMode::Triangle);
}

void UiBatch::RotatedRect(const Box& box, float degrees, engine::Color color, float radius) {
  Quad(box, degrees, color, color, radius, QuadMode::RoundedRect);
}

void UiBatch::Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    engine::Color color) {
  Box box{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
  Quad(box, 0, color, color, 0, QuadMode::Glyph, u0, v0, u1, v1);
}

void UiBatch::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  glUniform2f(invSize_, 1.0f / float(width_), 1.0f / float(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glUniform1i(atlas_, 0);
  glViewport(0, 0, width_, height_);
  // Quads lie at one depth, so drawing order alone decides what is on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1 gives
  // 0.5 + 0.5 * 1 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Fresh storage lets the driver keep the old contents for draws still under way instead of
  // waiting for them.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace desktop
