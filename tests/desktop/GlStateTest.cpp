// What the renderer changes of GL's state it sets back where it changed it:
// after a frame of the 3D view, the font's uploads and a screenshot, the
// winding of front faces and the row alignments of uploads and read-backs are
// GL's own again, for whatever draws or reads next.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "WindowedGame.h"

namespace window_tests {
namespace {

const char* kLitCube = R"({ "name": "lit", "objects": [
  { "name": "Camera", "position": [0, 2, -6], "rotation": [10, 0, 0], "components": [ { "type": "Camera" } ] },
  { "name": "Cube", "position": [0, 1, 0], "components": [ { "type": "MeshRenderer", "shape": "box", "color": "#d04030" } ] },
  { "name": "Canvas", "children": [
    { "name": "Line", "rect": { "anchor": "top", "size": [1200, 120] },
      "components": [ { "type": "Text", "text": "Shadows and glyphs", "fontSize": 40, "color": "#ffffff" } ] } ] } ] })";

GLint State(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

TEST(GlState, AFrameOfThe3DViewAndTextAndAScreenshotLeaveGlsOwnWindingAndAlignments) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.why();
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(kLitCube));
  // The first frame draws the panels and the view, the next ones bake more sizes.
  game.Frames(3);
  ASSERT_TRUE(game.window().sceneDrawn());
  EXPECT_EQ(State(GL_FRONT_FACE), GL_CCW);
  EXPECT_EQ(State(GL_UNPACK_ALIGNMENT), 4);
  ScratchDir dir;
  (void)game.Shot(dir, "lit.png");
  EXPECT_EQ(State(GL_PACK_ALIGNMENT), 4);
  EXPECT_EQ(State(GL_FRONT_FACE), GL_CCW);
}

}  // namespace
}  // namespace window_tests

#endif
