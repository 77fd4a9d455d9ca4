#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are fatal for the
// renderer (they are bugs of ours, never of the player's data), so they throw
// with the driver's message; whatever was made on the way is deleted then.

#include "desktop/render/Gl.h"

#include "desktop/render/GlObject.h"

namespace desktop {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);

  GLuint id() const { return program_.id(); }
  void Use() const { glUseProgram(program_.id()); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

 private:
  GlProgramName program_;
};

}  // namespace desktop
