// The renderer's GL objects own their names: a name lives as long as its
// owner, moves with it and is gone from the driver with it, also when making
// a program fails half-way and when the font that baked the atlas goes.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "WindowedGame.h"
#include "desktop/render/GlObject.h"
#include "desktop/render/GlProgram.h"
#include "desktop/ui/Font.h"

namespace window_tests {
namespace {

// The game's window, for its GL context.
class GlObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok()) << display.why();
    game = std::make_unique<WindowedGame>();
    ASSERT_EQ(game->failure(), "");
  }
  void TearDown() override { game.reset(); }
  VirtualDisplay display;
  std::unique_ptr<WindowedGame> game;
};

// Makes a `Handle`, binds it (a generated name exists for the driver only
// once bound), and follows it through a move and its end.
template <class Handle, class Bind, class Exists>
void ExpectOwned(const char* kind, Handle made, Bind bind, Exists exists) {
  SCOPED_TRACE(kind);
  ASSERT_TRUE(made);
  const GLuint id = made.id();
  bind(id);
  EXPECT_TRUE(exists(id));
  {
    Handle moved = std::move(made);
    EXPECT_FALSE(made) << "the moved-from handle owns nothing";
    EXPECT_EQ(moved.id(), id);
    EXPECT_TRUE(exists(id)) << "a move deletes nothing";
  }
  EXPECT_FALSE(exists(id)) << "gone with the handle that owned it";
}

TEST_F(GlObjectTest, EachKindIsDeletedWithTheHandleThatOwnsIt) {
  using namespace desktop;
  ExpectOwned(
      "buffer", GlBuffer::Make(), [](GLuint id) { glBindBuffer(GL_ARRAY_BUFFER, id); },
      [](GLuint id) { return glIsBuffer(id) == GL_TRUE; });
  ExpectOwned(
      "vertex array", GlVertexArray::Make(), [](GLuint id) { glBindVertexArray(id); },
      [](GLuint id) { return glIsVertexArray(id) == GL_TRUE; });
  ExpectOwned(
      "texture", GlTexture::Make(), [](GLuint id) { glBindTexture(GL_TEXTURE_2D, id); },
      [](GLuint id) { return glIsTexture(id) == GL_TRUE; });
  ExpectOwned(
      "framebuffer", GlFramebuffer::Make(), [](GLuint id) { glBindFramebuffer(GL_FRAMEBUFFER, id); },
      [](GLuint id) { return glIsFramebuffer(id) == GL_TRUE; });
  ExpectOwned(
      "renderbuffer", GlRenderbuffer::Make(), [](GLuint id) { glBindRenderbuffer(GL_RENDERBUFFER, id); },
      [](GLuint id) { return glIsRenderbuffer(id) == GL_TRUE; });
  ExpectOwned(
      "shader", GlShader::Make(GL_VERTEX_SHADER), [](GLuint) {}, [](GLuint id) { return glIsShader(id) == GL_TRUE; });
  ExpectOwned(
      "program", GlProgramName::Make(), [](GLuint) {}, [](GLuint id) { return glIsProgram(id) == GL_TRUE; });
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

const char* kVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* kFragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
const char* kBrokenFragment = "#version 300 es\nprecision mediump float;\nvoid main() { undeclared = 1.0; }\n";
const char* kBrokenVertex = "#version 300 es\nvoid main() { gl_Position = undeclared; }\n";

// No name the driver gives out near `from` (names are handed out from the
// lowest unused one up, or next after the last) is a shader any more.
bool NoShaderFrom(GLuint from) {
  for (GLuint id = from; id < from + 8; ++id)
    if (glIsShader(id)) return false;
  return true;
}

TEST_F(GlObjectTest, AProgramThatFailsToBuildLeavesNoShaderBehind) {
  struct Case {
    const char* what;
    const char* vertex;
    const char* fragment;
    std::string message;
  };
  const Case cases[] = {
      {"the fragment shader fails", kVertex, kBrokenFragment, "shader probe (fragment): "},
      {"the vertex shader fails", kBrokenVertex, kFragment, "shader probe (vertex): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLuint first = glCreateShader(GL_VERTEX_SHADER);
    glDeleteShader(first);
    try {
      desktop::GlProgram program(c.vertex, c.fragment, "probe");
      ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
    EXPECT_TRUE(NoShaderFrom(first));
  }
  // One that builds keeps its program while it lives (and its shaders, which
  // the driver frees with it), and leaves nothing once it goes.
  GLuint first = glCreateShader(GL_VERTEX_SHADER);
  glDeleteShader(first);
  GLuint id = 0;
  {
    desktop::GlProgram program(kVertex, kFragment, "probe");
    id = program.id();
    EXPECT_TRUE(glIsProgram(id));
  }
  EXPECT_FALSE(glIsProgram(id));
  EXPECT_TRUE(NoShaderFrom(first));
}

TEST_F(GlObjectTest, TheFontsAtlasIsDeletedWithTheFont) {
  GLuint atlas = 0;
  {
    desktop::Font font;
    ASSERT_TRUE(font.Read());
    font.Upload();
    atlas = font.texture();
    ASSERT_NE(atlas, 0u);
    EXPECT_TRUE(glIsTexture(atlas));
  }
  EXPECT_FALSE(glIsTexture(atlas));
}

}  // namespace
}  // namespace window_tests

#endif
