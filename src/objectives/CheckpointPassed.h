#pragma once
// What a player sees and hears on passing a checkpoint: `banner` shows for
// `showSeconds` of real time with "Checkpoint 2/3" in `bannerText` (the
// checkpoint's place in its chain, of the chain's checkpoints), `sound`
// plays, and `effect` (an object with a ParticleEffect) bursts where the
// checkpoint stood, for as long as the banner shows.
//
// A checkpoint is passed when its controller hides it (CheckpointController
// shows one at a time and hides each as the truck goes through). The count
// is its own place in its chain, not the run's shared Counter, which a
// driving level inherits from the level before it.

#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class CheckpointController;

class CheckpointPassed : public engine::Behaviour {
  TRUCK_COMPONENT(CheckpointPassed)
 public:
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Text> bannerText;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::AudioSource> sound;
  float showSeconds = 2;

  void Start() override;
  void LateUpdate() override;

  // "Checkpoint 2/3" for `checkpoint`, from its chain.
  static std::string CountOf(const CheckpointController& checkpoint);

  static void Describe(engine::Schema<CheckpointPassed>& s);

 private:
  struct Watched {
    engine::Ref<CheckpointController> checkpoint;
    bool shown = false;
  };
  void Passed(const CheckpointController& checkpoint);

  std::vector<Watched> watched_;
  float showLeft_ = 0;
};

}  // namespace game
