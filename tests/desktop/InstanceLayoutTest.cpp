// The instance inputs as every instanced program declares them: each name at
// the location that the batches point their buffers at.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowedGame.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/InstanceLayout.h"

namespace window_tests {
namespace {

TEST(InstanceLayout, EveryInputOfAnInstancedProgramIsWhereTheBatchesPointTheirBuffers) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.why();
  auto game = std::make_unique<WindowedGame>();
  ASSERT_EQ(game->failure(), "");
  // A body that reads every input, so that none is left out of the program.
  const std::string vertex = desktop::InstanceLayout::VertexShader(R"(out vec4 vColor;
void main() {
  vColor = aColor * aShade + vec4(aNormal, 0.0);
  gl_Position = mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0);
}
)");
  const char* fragment = "#version 300 es\nprecision mediump float;\nin vec4 vColor;\nout vec4 c;\nvoid main() { c = vColor; }\n";
  desktop::GlProgram program(vertex.c_str(), fragment, "instances");
  using desktop::InstanceLayout;
  struct Case {
    const char* name;
    GLuint location;
  };
  for (const Case& c : {Case{"aPos", InstanceLayout::kPosition}, Case{"aNormal", InstanceLayout::kNormal},
                        Case{"aShade", InstanceLayout::kShade}, Case{"aM0", InstanceLayout::kModel},
                        Case{"aM1", InstanceLayout::kModel + 1}, Case{"aM2", InstanceLayout::kModel + 2},
                        Case{"aM3", InstanceLayout::kModel + 3}, Case{"aColor", InstanceLayout::kColor}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(glGetAttribLocation(program.id(), c.name), GLint(c.location));
  }
}

}  // namespace
}  // namespace window_tests

#endif
