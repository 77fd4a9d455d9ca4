#pragma once
// What the GPU is asked to draw in a frame: draw calls and triangles (a point
// sprite counts as two). Unlike a frame's time these hold on any machine, and
// they are what a phone's GPU driver pays for per frame: a few hundred draw
// calls and some hundred thousand triangles are what mid-range phones take at
// 60 frames a second. Main thread only; the window starts each frame's count.

namespace desktop {

struct DrawStats {
  int calls = 0;
  long long triangles = 0;

  void Add(long long drawnTriangles) {
    ++calls;
    triangles += drawnTriangles;
  }
};

// The count of the frame being drawn.
DrawStats& FrameDrawStats();

}  // namespace desktop
