#pragma once
// Sparks for the ParticleEffect components (and fireworks while a "fireworks"
// sound plays, in front of the camera): a fixed pool simulated on the CPU in
// real time (a slowed or frozen game still shows its celebration) and drawn as
// glowing points with additive blending.

#include "desktop/render/Gl.h"

#include <cstdint>
#include <vector>

#include "desktop/render/GlObject.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/Mat4.h"

namespace engine {
class World;
}

namespace desktop {

class ParticleEffects {
 public:
  static constexpr size_t kMaxParticles = 6000;

  ParticleEffects();
  // Makes the sparks' program and buffer (on the GL thread; throws as
  // GlProgram does). The window does it with the rest of the 3D view, the
  // first time a frame draws or warms it up; until then the sparks are only
  // simulated, and Upload and Draw do nothing.
  void PrepareDrawing();
  ParticleEffects(const ParticleEffects&) = delete;
  ParticleEffects& operator=(const ParticleEffects&) = delete;

  // Emits from the active effects and moves every spark by `realDelta` seconds.
  // `cameraEye`/`cameraForward`: where sound-only fireworks go.
  void Update(const engine::World& world, float realDelta, engine::Vec3 cameraEye, engine::Vec3 cameraForward);
  void Upload();
  // Uploads one spark at `at` in place of the game's (SceneRenderer::WarmUp
  // draws it; Upload puts the game's back).
  void UploadWarmUpSpark(engine::Vec3 at);
  void Draw(const Mat4& viewProjection, float pixelsPerUnit) const;
  size_t live() const { return particles_.size(); }
  void Clear() { particles_.clear(); }

 private:
  struct Particle {
    engine::Vec3 position, velocity;
    engine::Color color;
    float life = 0, maxLife = 1, size = 0.2f;
    bool rocket = false;  // bursts into sparks when its life ends
  };
  void Rocket(engine::Vec3 from, float spread, engine::Color color);
  void Burst(engine::Vec3 at, engine::Color color);
  void Sparkle(engine::Vec3 centre, float radius, engine::Color color);
  float Random();  // 0 to 1
  engine::Color Hue();

  std::vector<Particle> particles_;
  std::vector<float> vertices_;
  std::vector<float> emitClock_;
  uint32_t seed_ = 0x1234567u;
  GlProgram program_;
  GLint viewProj_ = -1, pixels_ = -1;
  GlVertexArray vao_;
  GlBuffer buffer_;
  size_t uploaded_ = 0;
};

}  // namespace desktop
