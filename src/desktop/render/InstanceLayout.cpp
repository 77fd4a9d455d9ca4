/*
 * Writes the input declarations of an instanced vertex shader and points a vertex array at the
 * buffers that feed them. Both halves take their locations from the same constants, so a changed
 * location reaches the GLSL text and the GL calls together.
 */
#include "desktop/render/InstanceLayout.h"

#include "desktop/render/MeshLibrary.h"

namespace desktop {

namespace {

void Input(std::string& source, GLuint location, const char* type, const std::string& name) {
  source += "layout(location = " + std::to_string(location) + ") in " + type + " " + name + ";\n";
}

}  // namespace

// GLSL ES wants the version line first, so `body` must not bring its own.
std::string InstanceLayout::VertexShader(const char* body) {
  std::string source = "#version 300 es\n";
  Input(source, kPosition, "vec3", "aPos");
  Input(source, kNormal, "vec3", "aNormal");
  Input(source, kShade, "float", "aShade");
  for (GLuint column = 0; column < 4; ++column) Input(source, kModel + column, "vec4", "aM" + std::to_string(column));
  Input(source, kColor, "vec4", "aColor");
  return source + body;
}

void InstanceLayout::Bind(GLuint vertices, GLuint indices, GLuint instances, size_t firstInstance) {
  // glVertexAttribPointer records whichever array buffer is bound when it is called, so the mesh's
  // pointers must be set before `instances` is bound below.
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  const GLsizei stride = MeshLibrary::kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kShade);
  glVertexAttribPointer(kShade, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);

  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The first instance is chosen by shifting the pointers, so drawing from another one needs a new
  // Bind.
  const size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModel + column);
    glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(kModel + column, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribDivisor(kColor, 1);
}

}  // namespace desktop
