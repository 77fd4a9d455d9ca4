/*
 * Compiles a vertex and a fragment shader and links them into one program. Compile and the
 * constructor both read the status back and, on failure, throw with the driver's log behind the
 * given name.
 */
#include "desktop/render/GlProgram.h"

#include <stdexcept>
#include <string>

namespace desktop {

namespace {

GlShader Compile(GLenum stage, const char* source, const char* name) {
  GlShader shader = GlShader::Make(stage);
  const GLuint id = shader.id();
  glShaderSource(id, 1, &source, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed and bounded by its size, so the text is terminated even if the driver writes nothing;
    // a longer log is cut off.
    char log[2048] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             ": " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
  // Both shaders go when this returns or throws: once linked, the program
  // keeps what it needs of them.
  GlShader vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  GlProgramName program = GlProgramName::Make();
  glAttachShader(program.id(), vertex.id());
  glAttachShader(program.id(), fragment.id());
  glLinkProgram(program.id());
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.id(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string("program ") + name + ": " + log);
  }
  // Reached only after a successful link, so program_ never holds a name that failed to link.
  program_ = std::move(program);
}

}  // namespace desktop
