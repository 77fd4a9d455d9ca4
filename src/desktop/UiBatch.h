#pragma once
// Everything flat that a frame draws (panels, buttons, pictures, text, toasts,
// ads), as quads in one vertex buffer, drawn in order with one call per flush.
// Shapes are cut out in the fragment shader from distances (rounded corners,
// rings, triangles, soft shadows), so edges stay sharp at any window size.

#include <epoxy/gl.h>

#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/Letterbox.h"
#include "platform/engine/Math.h"

namespace desktop {

// A rectangle in drawable pixels: centre and half size, y up.
struct Box {
  float cx = 0, cy = 0, hw = 0, hh = 0;
  static Box FromPixels(const PixelRect& r) {
    return {float(r.x) + float(r.width) * 0.5f, float(r.y) + float(r.height) * 0.5f, float(r.width) * 0.5f,
            float(r.height) * 0.5f};
  }
  Box Inset(float by) const { return {cx, cy, hw - by > 0 ? hw - by : 0, hh - by > 0 ? hh - by : 0}; }
  Box Moved(float dx, float dy) const { return {cx + dx, cy + dy, hw, hh}; }
  // A part of this box given in fractions of it (0..1 from the bottom-left).
  Box Part(float x0, float y0, float x1, float y1) const {
    float l = cx - hw + 2 * hw * x0, r = cx - hw + 2 * hw * x1, b = cy - hh + 2 * hh * y0, t = cy - hh + 2 * hh * y1;
    return {(l + r) * 0.5f, (b + t) * 0.5f, (r - l) * 0.5f, (t - b) * 0.5f};
  }
};

enum class QuadMode { RoundedRect = 0, Glyph = 1, Ring = 2, Triangle = 3, Shadow = 4 };

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a frame drawn into a drawable of this size.
  void Begin(int drawableWidth, int drawableHeight, GLuint fontTexture);
  void End() { Flush(); }

  // `radius`: corner radius (rect, shadow) or line thickness (ring), pixels.
  // `top`: colour at the top edge for a vertical gradient (rects only).
  void Rect(const Box& box, engine::Color color, float radius = 0, const engine::Color* top = nullptr);
  void Shadow(const Box& box, float radius, float alpha);
  void Ring(const Box& box, float thickness, engine::Color color);
  void Circle(const Box& box, engine::Color color) { Rect(box, color, box.hw < box.hh ? box.hw : box.hh); }
  // A triangle pointing along `degrees` (0: right, 90: up) inside the box.
  void Triangle(const Box& box, float degrees, engine::Color color);
  // A bar turned by `degrees` about its centre.
  void RotatedRect(const Box& box, float degrees, engine::Color color, float radius = 0);
  void Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color color);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, mode;
  };
  void Quad(const Box& box, float degrees, const engine::Color& bottom, const engine::Color& top, float radius,
            QuadMode mode, float u0 = 0, float v0 = 0, float u1 = 0, float v1 = 0);
  void Flush();

  static constexpr size_t kMaxQuads = 16000;
  std::vector<Vertex> vertices_;
  GlProgram program_;
  GLint invSize_, atlas_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int width_ = 1, height_ = 1;
  GLuint fontTexture_ = 0;
};

}  // namespace desktop
