/*
 * Gives the drawn shape's fields, and the values of its shape field, the names they go by as data;
 * no drawing happens here.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/core/Schema.h"

namespace engine {

// The specialization stands above Describe because it must be declared before anything would
// instantiate the general template for MeshShape.
template <>
struct EnumNames<MeshShape> {
  // A new shape needs its own pair and a higher count: too low a count does not compile, while too
  // high a one leaves pairs with an empty name that mean Box.
  static constexpr std::array<std::pair<std::string_view, MeshShape>, 6> values{{{"box", MeshShape::Box},
                                                                                  {"cylinder", MeshShape::Cylinder},
                                                                                  {"cone", MeshShape::Cone},
                                                                                  {"plane", MeshShape::Plane},
                                                                                  {"sphere", MeshShape::Sphere},
                                                                                  {"arrow", MeshShape::Arrow}}};
};

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
  s.Field("shape", &MeshRenderer::shape)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("color", &MeshRenderer::color)
      .Field("transparent", &MeshRenderer::transparent)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("wheel", &MeshRenderer::wheel)
      .Field("unlit", &MeshRenderer::unlit);
}

TRUCK_REGISTER(MeshRenderer)

}  // namespace engine
