/*
 * Names the effect's settings and its two kinds as data; nothing is played here.
 */
#include "platform/engine/ParticleEffect.h"

#include "platform/core/Schema.h"

namespace engine {

template <>
struct EnumNames<EffectKind> {
  static constexpr std::array<std::pair<std::string_view, EffectKind>, 2> values{
      {{"fireworks", EffectKind::Fireworks}, {"arrival", EffectKind::Arrival}}};
};

void ParticleEffect::Describe(Schema<ParticleEffect>& s) {
  // Only `rate` is described with bounds, 0 to 50; code that sets the field directly passes by
  // them.
  s.Field("kind", &ParticleEffect::kind)
      .Field("color", &ParticleEffect::color)
      .Field("radius", &ParticleEffect::radius)
      .Field("rate", &ParticleEffect::rate, Bounds<float>{0, kMaxRate});
}

TRUCK_REGISTER(ParticleEffect)

}  // namespace engine
