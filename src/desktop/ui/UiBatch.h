#pragma once
// Everything flat that a frame draws (panels, buttons, pictures, text, toasts,
// ads) as triangles in one vertex buffer, drawn in order with one call per
// flush. Shapes are tessellated on the CPU with a one-pixel fringe that fades
// to transparent, so edges are smooth while the fragment shader stays a single
// texture fetch: a software rasteriser pays per pixel, not per vertex.

#include "desktop/render/Gl.h"

#include <cstdint>
#include <vector>

#include "desktop/Letterbox.h"
#include "desktop/render/GlObject.h"
#include "desktop/render/GlProgram.h"
#include "platform/core/Math.h"

namespace desktop {

// A rectangle in drawable pixels: centre and half size, y up.
struct Box {
  float cx = 0, cy = 0, hw = 0, hh = 0;
  Box Inset(float by) const { return {cx, cy, hw - by > 0 ? hw - by : 0, hh - by > 0 ? hh - by : 0}; }
  Box Moved(float dx, float dy) const { return {cx + dx, cy + dy, hw, hh}; }
  // A part of this box given in fractions of it (0..1 from the bottom-left).
  Box Part(float x0, float y0, float x1, float y1) const {
    float l = cx - hw + 2 * hw * x0, r = cx - hw + 2 * hw * x1, b = cy - hh + 2 * hh * y0, t = cy - hh + 2 * hh * y1;
    return {(l + r) * 0.5f, (b + t) * 0.5f, (r - l) * 0.5f, (t - b) * 0.5f};
  }
};

class UiBatch {
 public:
  UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a frame drawn into a drawable of this size. `whiteU`/`whiteV`: a
  // white texel of the atlas.
  void Begin(int drawableWidth, int drawableHeight, GLuint atlas, float whiteU, float whiteV);
  void End() { Flush(); }

  // `radius`: corner radius, pixels. `top`: the colour at the top edge, for a
  // vertical gradient.
  void Rect(const Box& box, engine::Color color, float radius = 0, const engine::Color* top = nullptr);
  // A soft shadow spreading `blur` pixels around the box.
  void Shadow(const Box& box, float radius, float alpha, float blur = 10);
  void Ring(const Box& box, float thickness, engine::Color color);
  void Circle(const Box& box, engine::Color color) { Rect(box, color, box.hw < box.hh ? box.hw : box.hh); }
  // A triangle pointing along `degrees` (0: right, 90: up) inside the box.
  void Triangle(const Box& box, float degrees, engine::Color color);
  // A triangle of the box's own proportions, its tip `hw` ahead of the centre
  // along `degrees` and its base `hh` to each side, whichever way it points
  // (a star's points).
  void Spike(const Box& box, float degrees, engine::Color color);
  // A bar turned by `degrees` about its centre.
  void RotatedRect(const Box& box, float degrees, engine::Color color, float radius = 0);
  void Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color color);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  // The outline of a rounded rectangle, counter-clockwise, into outline_.
  void Outline(const Box& box, float radius, float degrees);
  // Fills outline_ (its centre at cx, cy) with a fringe `feather` pixels wide
  // on each side of the edge, fading from `alpha` inside to nothing outside.
  void FillOutline(float cx, float cy, const engine::Color& bottom, const engine::Color& top, float boxBottom,
                   float boxHeight, float feather);
  uint32_t Push(float x, float y, engine::Color c);
  void Flush();

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<float> outline_;  // x, y pairs
  std::vector<float> normals_;  // outward unit normal per outline point
  GlProgram program_;
  GLint invSize_, atlas_;
  GlVertexArray vao_;
  GlBuffer vertexBuffer_, indexBuffer_;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  int width_ = 1, height_ = 1;
  GLuint atlasTexture_ = 0;
  float whiteU_ = 0, whiteV_ = 0;
};

}  // namespace desktop
