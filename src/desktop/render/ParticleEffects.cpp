/*
 * Simulates a capped pool of sparks on the CPU and draws them as additive points. Update emits
 * from the world's effects and sounds, then ages and moves the pool; Upload copies it into the GL
 * buffer, and Draw shows what was uploaded last. The simulation runs without any GL objects, but
 * nothing is drawn until PrepareDrawing has made them.
 */
#include "desktop/render/ParticleEffects.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/DrawStats.h"
#include "platform/engine/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/World.h"

namespace desktop {

namespace {

// Point size shrinks with distance: size 0.35 at 800 pixels per unit and w = 20 gives 14 pixels.
// The floor of 0.1 under w avoids dividing by zero near the eye.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = clamp(aSize * uPixelsPerUnit / max(gl_Position.w, 0.1), 1.0, 64.0);
  vColor = aColor;
}
)";

// Turns the square point into a round glow that reaches zero at the circle's edge. The fade is
// multiplied into the colour because Draw's blend function ignores source alpha.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() {
  vec2 p = gl_PointCoord * 2.0 - 1.0;
  float glow = clamp(1.0 - dot(p, p), 0.0, 1.0);
  outColor = vec4(vColor.rgb * glow * glow * vColor.a, 1.0);
}
)";

constexpr float kGravity = -9.0f;
// Position 3, colour 3, fade 1, size 1. The offsets in PrepareDrawing and the rows written by both
// upload methods must keep this order.
constexpr int kFloatsPerParticle = 8;

// How many whole sparks an emitter's clock owes after `seconds` more at
// `perSecond`, at most `room` (the pool's free slots). The clock keeps only
// its fraction: what found no room is dropped rather than owed, so a full
// pool never builds up a debt that a later frame would pay in one go.
size_t TakeDue(float& clock, float seconds, float perSecond, size_t room) {
  double due = double(clock) + double(seconds) * double(perSecond);
  // With clock 0.5, 0.1 s and 100 per second, 10.5 are due: room for 100 returns 10 and keeps 0.5,
  // room for 4 returns 4 and clears the clock. The negated comparison also catches NaN, which must
  // not reach the cast below.
  if (!(due < double(room) + 1)) {  // more than there is room for, or beyond any number
    clock = 0;
    return room;
  }
  double whole = std::floor(due);
  clock = float(due - whole);
  return size_t(whole);
}

}  // namespace

ParticleEffects::ParticleEffects() {
  particles_.reserve(kMaxParticles);
  vertices_.reserve(kMaxParticles * kFloatsPerParticle);
}

void ParticleEffects::PrepareDrawing() {
  // The vertex array doubles as the "done" mark. It is made after the program, so if GlProgram
  // throws, the next call tries again.
  if (vao_) return;
  program_ = GlProgram(kVertex, kFragment, "particles");
  viewProj_ = program_.Uniform("uViewProj");
  pixels_ = program_.Uniform("uPixelsPerUnit");
  vao_ = GlVertexArray::Make();
  buffer_ = GlBuffer::Make();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // Reserves room for the full pool once; later uploads only overwrite part of it and must never
  // exceed this size.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxParticles * kFloatsPerParticle * sizeof(float)), nullptr, GL_STREAM_DRAW);
  const GLsizei stride = kFloatsPerParticle * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glBindVertexArray(0);
}

float ParticleEffects::Random() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // Drops the low 8 bits, the least random ones of such a generator. The remaining 24 fit a float
  // exactly, so the result stays below 1.
  return float(seed_ >> 8) / float(1u << 24);
}

engine::Color ParticleEffects::Hue() {
  static const engine::Color kColors[] = {
      {1, 0.3f, 0.25f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.4f, 1}, {0.35f, 0.6f, 1, 1}, {0.9f, 0.4f, 1, 1}};
  // Random() is below 1, so the index runs from 0 to 4.
  return kColors[int(Random() * 4.999f)];
}

void ParticleEffects::Rocket(engine::Vec3 from, float spread, engine::Color color) {
  if (particles_.size() >= kMaxParticles) return;
  Particle p;
  p.position = from + engine::Vec3{(Random() - 0.5f) * spread, 0, (Random() - 0.5f) * spread};
  p.velocity = {(Random() - 0.5f) * 3, 16 + Random() * 5, (Random() - 0.5f) * 3};
  // The burst takes the effect's colour half of the time, a random one otherwise.
  p.color = Random() < 0.5f ? color : Hue();
  p.maxLife = p.life = 1.0f + Random() * 0.4f;
  p.size = 0.25f;
  p.rocket = true;
  particles_.push_back(p);
}

void ParticleEffects::Burst(engine::Vec3 at, engine::Color color) {
  for (int i = 0; i < 90 && particles_.size() < kMaxParticles; ++i) {
    // A uniform height z with a uniform angle spreads directions evenly over the sphere; r
    // completes the unit length, as z = 0.6 gives r = 0.8.
    float theta = Random() * 2 * engine::kPi, z = Random() * 2 - 1, r = std::sqrt(1 - z * z);
    float speed = 7 + Random() * 3;
    Particle p;
    p.position = at;
    p.velocity = engine::Vec3{r * std::cos(theta), z, r * std::sin(theta)} * speed;
    p.color = color;
    p.maxLife = p.life = 1.2f + Random() * 0.8f;
    p.size = 0.35f;
    particles_.push_back(p);
  }
}

void ParticleEffects::Sparkle(engine::Vec3 centre, float radius, engine::Color color) {
  if (particles_.size() >= kMaxParticles) return;
  float a = Random() * 2 * engine::kPi;
  Particle p;
  p.position = centre + engine::Vec3{std::cos(a) * radius, 0.1f, std::sin(a) * radius};
  p.velocity = {0, 2.5f + Random() * 2.0f, 0};
  p.color = color;
  p.maxLife = p.life = 0.9f + Random() * 0.6f;
  p.size = 0.22f;
  particles_.push_back(p);
}

void ParticleEffects::Update(const engine::World& world, float realDelta, engine::Vec3 cameraEye,
                             engine::Vec3 cameraForward) {
  // Caps the step, so a long stall neither releases a flood of sparks nor makes the drag factor
  // below turn negative.
  realDelta = std::min(realDelta, 0.1f);
  size_t index = 0;
  // Clocks belong to a place in the visiting order, not to a component. The reference is valid
  // only until the next call, which may grow the vector.
  auto clockFor = [&]() -> float& {
    if (index >= emitClock_.size()) emitClock_.push_back(0);
    return emitClock_[index++];
  };
  world.ForEachComponent<engine::ParticleEffect>([&](const engine::ParticleEffect& effect) {
    // Taken before the active check, so switching an effect off does not shift the clocks of the
    // effects after it.
    float& clock = clockFor();
    if (!effect.isActiveAndEnabled()) return;
    engine::Vec3 at = effect.gameObject().transform().position();
    bool fireworks = effect.kind == engine::EffectKind::Fireworks;
    float perSecond = std::max(0.0f, effect.rate) * (fireworks ? 1.0f : 100.0f);
    // The room is read once, before emitting; each call adds one particle, so all n fit.
    for (size_t n = TakeDue(clock, realDelta, perSecond, kMaxParticles - particles_.size()); n > 0; --n)
      fireworks ? Rocket(at, effect.radius, effect.color) : Sparkle(at, effect.radius, effect.color);
  });
  world.ForEachComponent<engine::AudioSource>([&](const engine::AudioSource& sound) {
    if (sound.clip != "fireworks" || !sound.isPlaying() || !sound.isActiveAndEnabled()) return;
    float& clock = clockFor();
    engine::Vec3 flat = engine::Normalized({cameraForward.x, 0, cameraForward.z});
    // 30 units ahead of the camera, with its height cancelled so that rockets start at y = 0.
    engine::Vec3 at = cameraEye + flat * 30.0f + engine::Vec3{0, -cameraEye.y, 0};
    for (size_t n = TakeDue(clock, realDelta, 2.5f, kMaxParticles - particles_.size()); n > 0; --n)
      Rocket(at, 24, Hue());
  });

  // The size is read anew each round, so sparks that a burst appends are also moved in this same
  // pass.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= realDelta;
    p.velocity.y += kGravity * realDelta * (p.rocket ? 0.6f : 0.35f);
    p.velocity = p.velocity * (1 - 0.9f * realDelta);
    p.position += p.velocity * realDelta;
    if (p.life > 0) {
      ++i;
      continue;
    }
    // Copied out first, because the last particle overwrites this slot. The index stays put so
    // that the moved particle gets its turn, and removing the rocket before Burst frees a slot
    // even in a full pool.
    bool rocket = p.rocket;
    engine::Vec3 at = p.position;
    engine::Color color = p.color;
    particles_[i] = particles_.back();
    particles_.pop_back();
    if (rocket) Burst(at, color);
  }
}

void ParticleEffects::Upload() {
  vertices_.clear();
  for (const Particle& p : particles_) {
    // The remaining share of life takes the alpha slot, so the colour's own alpha is not uploaded.
    float fade = std::clamp(p.life / p.maxLife, 0.0f, 1.0f);
    vertices_.insert(vertices_.end(),
                     {p.position.x, p.position.y, p.position.z, p.color.r, p.color.g, p.color.b, fade, p.size});
  }
  uploaded_ = buffer_ ? particles_.size() : 0;
  if (uploaded_ == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data());
}

void ParticleEffects::UploadWarmUpSpark(engine::Vec3 at) {
  if (!buffer_) return;
  const float spark[] = {at.x, at.y, at.z, 1, 1, 1, 1, 0.3f};
  // Draw now shows just this spark; the simulated pool is untouched.
  uploaded_ = 1;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof spark), spark);
}

void ParticleEffects::Draw(const Mat4& viewProjection, float pixelsPerUnit) const {
  if (uploaded_ == 0) return;
  program_.Use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProjection.m);
  glUniform1f(pixels_, pixelsPerUnit);
  // Sums do not depend on order, so the sparks need no sorting. The usual alpha blend function is
  // set again at the end for whatever is drawn next.
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_POINTS, 0, GLsizei(uploaded_));
  FrameDrawStats().Add(2 * static_cast<long long>(uploaded_));
  glBindVertexArray(0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace desktop
