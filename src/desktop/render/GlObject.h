#pragma once
// OpenGL objects that delete themselves. Each owns one name of its kind from
// the moment it is made until it is destroyed or reset; it moves but never
// copies. So no path through the renderer (a shader that fails to compile
// half-way through making a program, a part made again, the window closing)
// leaves a name behind on the driver. Like every part of the renderer they are
// destroyed while the context that made them is current.
//
//   GlBuffer buffer = GlBuffer::Make();
//   glBindBuffer(GL_ARRAY_BUFFER, buffer.id());

#include <utility>

#include "desktop/render/Gl.h"

namespace desktop {

template <class Kind>
class GlObject {
 public:
  GlObject() = default;  // owns nothing yet
  template <class... Args>
  static GlObject Make(Args... args) {
    return GlObject(Kind::Make(args...));
  }
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Kind::Delete(id_);
    id_ = 0;
  }

 private:
  explicit GlObject(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

namespace gl_kinds {
struct Buffer {
  static GLuint Make() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
  }
  static void Delete(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArray {
  static GLuint Make() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
  }
  static void Delete(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct Texture {
  static GLuint Make() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
  }
  static void Delete(GLuint id) { glDeleteTextures(1, &id); }
};
struct Framebuffer {
  static GLuint Make() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return id;
  }
  static void Delete(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct Renderbuffer {
  static GLuint Make() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return id;
  }
  static void Delete(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
struct Shader {
  static GLuint Make(GLenum stage) { return glCreateShader(stage); }
  static void Delete(GLuint id) { glDeleteShader(id); }
};
struct Program {
  static GLuint Make() { return glCreateProgram(); }
  static void Delete(GLuint id) { glDeleteProgram(id); }
};
}  // namespace gl_kinds

using GlBuffer = GlObject<gl_kinds::Buffer>;
using GlVertexArray = GlObject<gl_kinds::VertexArray>;
using GlTexture = GlObject<gl_kinds::Texture>;
using GlFramebuffer = GlObject<gl_kinds::Framebuffer>;
using GlRenderbuffer = GlObject<gl_kinds::Renderbuffer>;
using GlShader = GlObject<gl_kinds::Shader>;
using GlProgramName = GlObject<gl_kinds::Program>;

}  // namespace desktop
