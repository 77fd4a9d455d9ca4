#pragma once
// How every instanced program reads its input: per vertex, the mesh's
// position, normal and shade (MeshLibrary's vertex layout), and per instance
// its placement as four columns and its colour (Instance). The attribute
// locations, the shaders' declarations of them and the pointers into the
// buffers are written here once, so a program, a batch and the shadow pass
// cannot disagree about them.

#include "desktop/render/Gl.h"

#include <cstddef>
#include <string>

#include "desktop/render/Mat4.h"
#include "platform/core/Math.h"

namespace desktop {

struct Instance {
  Mat4 model;
  engine::Color color;
};

class InstanceLayout {
 public:
  // The placement takes four locations from kModel on, a column each.
  static constexpr GLuint kPosition = 0, kNormal = 1, kShade = 2, kModel = 3, kColor = 7;

  // A vertex shader's source: the version line, the inputs (aPos, aNormal,
  // aShade, aM0 to aM3, aColor), then `body`.
  static std::string VertexShader(const char* body);

  // Points the bound vertex array at a mesh's vertices and indices, and at the
  // instances of `instances` from `firstInstance` on.
  static void Bind(GLuint vertices, GLuint indices, GLuint instances, size_t firstInstance);
};

}  // namespace desktop
