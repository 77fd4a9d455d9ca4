#pragma once
// GameManager_CT: the session manager of the village scene, shared by both cargo
// modes ("Mode" 1 with `Levels`, 2 with `LevelsAnim`).
//
// It starts the level chosen under "CurrentLvlBus" / "CurrentLvlAnim", holds the
// world almost still (time scale 0.001) behind the objective briefing until OK,
// follows the accelerator with the engine sound's pitch, and serves the pause,
// fail and completion panels. Nothing polls an outcome here: the drop point calls
// LevelComplete on `instance` when the goods are unloaded, and the level's
// hazards call FAil.

#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/SessionFlags.h"

namespace game {

class GameManager_CT : public engine::Behaviour {
  TRUCK_COMPONENT(GameManager_CT)
 public:
  engine::Ref<engine::GameObject> Pause;
  engine::Ref<engine::GameObject> Fail;
  engine::Ref<engine::GameObject> Complete;
  engine::Ref<engine::GameObject> Loading;  // shown by the level, not by this manager
  engine::Ref<engine::GameObject> Objective;
  engine::Ref<engine::GameObject> Warning;  // shown by the level, not by this manager
  std::vector<engine::Ref<engine::GameObject>> Levels;
  std::vector<engine::Ref<engine::GameObject>> LevelsAnim;
  engine::Ref<engine::GameObject> GameplaySound1;
  engine::Ref<engine::GameObject> GameplaySound2;
  engine::Ref<engine::AudioSource> trucksound;

  // The engine's pitch moves by these steps per frame, whatever the frame time.
  static constexpr float kPitchRise = 0.01f;
  static constexpr float kPitchFall = 0.02f;
  static constexpr float kPitchTop = 1.9f;
  static constexpr float kPitchIdle = 1.05f;

  // Time scales of the session's states.
  static constexpr double kPlaying = 1.0;
  static constexpr double kHeld = 0.001;        // briefing, pause, fail
  static constexpr double kCompleted = 0.0001;  // completion panel

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnOKbtnClick();
  void OnRacebtnPressed();
  void OnRacebtnReleased();
  void Pausebtn();
  void Resume();
  void Next();
  void Restart();
  void Home();
  void LevelComplete();
  void FAil();
  void Buttonbtnclick();
  void Tiltbtnclick();
  void steeringbtnclick();
  void Fuel_refilled();

  static void Describe(engine::Schema<GameManager_CT>& s);

 private:
  GameManager_CTFlags& flags() const { return SessionFlags::Of(world()).gameManager; }
  void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& levels, int chosen);
  void PickBackgroundSound();
  void StopBackgroundSounds();
  void UnlockNextLevel();
  void SetTimeScale(double scale);

  bool LevelCompletecheck = false;  // once completed, FAil is ignored
};

}  // namespace game
