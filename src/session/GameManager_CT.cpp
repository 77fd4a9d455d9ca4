#include "session/GameManager_CT.h"

#include <string_view>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/store/ProgressStore.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleFlags.h"
#include "progress/Coins.h"
#include "progress/ProgressKeys.h"

namespace game {

namespace {

constexpr int kMenuScene = 1;
constexpr int kFirstCompletionCoins = 2500;

// The keys of one village mode: which level plays, and how far it is unlocked.
struct VillageKeys {
  std::string_view currentLevel;
  std::string_view unlocked;
};

const VillageKeys* KeysOfMode(int mode) {
  static constexpr VillageKeys kBus{keys::CurrentLvlBus, keys::UnlockBus};
  static constexpr VillageKeys kAnim{keys::CurrentLvlAnim, keys::UnlockAnim};
  if (mode == kModeVillage) return &kBus;
  if (mode == kModeVillageAnim) return &kAnim;
  return nullptr;
}

}  // namespace

void GameManager_CT::Awake() {
  SetTimeScale(kPlaying);
  int mode = store().GetInt(keys::Mode);
  if (mode == kModeVillage) ShowOnly(Levels, store().GetInt(keys::CurrentLvlBus));
  if (mode == kModeVillageAnim) ShowOnly(LevelsAnim, store().GetInt(keys::CurrentLvlAnim));
  PickBackgroundSound();
  flags().fuel = false;
}

void GameManager_CT::Start() {
  flags().instance = this;
  engine::VehicleFlags::Of(world()).followCamera.cameradrop = false;
  Objective->SetActive(true);
  SetTimeScale(kHeld);
}

// Counted in frames on purpose: the sound keeps following the accelerator behind
// the briefing and the panels, where scaled time all but stands still.
void GameManager_CT::Update() {
  float& pitch = trucksound->pitch;
  const bool fuel = flags().fuel;
  if (fuel && pitch < kPitchTop)
    pitch += kPitchRise;
  else if (!fuel && pitch > kPitchIdle)
    pitch -= kPitchFall;
}

void GameManager_CT::OnOKbtnClick() {
  Objective->SetActive(false);
  SetTimeScale(kPlaying);
  trucksound->Play();
}

void GameManager_CT::OnRacebtnPressed() { flags().fuel = true; }
void GameManager_CT::OnRacebtnReleased() { flags().fuel = false; }

void GameManager_CT::Pausebtn() {
  Pause->SetActive(true);
  SetTimeScale(kHeld);
}

void GameManager_CT::Resume() {
  Pause->SetActive(false);
  SetTimeScale(kPlaying);
}

// Back to the menu, which reads the flag and shows this mode's village level
// list. (The village scene sits at build index 5, so "one scene below this one"
// would be the driving scene, not the menu.)
void GameManager_CT::Next() {
  int mode = store().GetInt(keys::Mode);
  if (mode != kModeVillage && mode != kModeVillageAnim) return;
  scenes().LoadScene(kMenuScene);
  if (mode == kModeVillage)
    flags().Nextbtnclick = true;
  else
    flags().NextbtnclickAnim = true;
  SetTimeScale(kPlaying);
}

void GameManager_CT::Restart() {
  scenes().LoadScene(scenes().activeBuildIndex());
  SetTimeScale(kPlaying);
}

void GameManager_CT::Home() {
  store().SetInt(keys::Start, 1);
  scenes().LoadScene(kMenuScene);
  SetTimeScale(kPlaying);
}

void GameManager_CT::LevelComplete() {
  Complete->SetActive(true);
  SetTimeScale(kCompleted);
  UnlockNextLevel();
  StopBackgroundSounds();
  LevelCompletecheck = true;
}

// No flag of its own: a second failure repeats the same steps. Only a completion
// makes the outcome final.
void GameManager_CT::FAil() {
  if (LevelCompletecheck) return;
  SetTimeScale(kHeld);
  Fail->SetActive(true);
  StopBackgroundSounds();
}

void GameManager_CT::Buttonbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(0); }
void GameManager_CT::Tiltbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(1); }
void GameManager_CT::steeringbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(2); }

// Kept for the scene's fuel button: refuelling has no effect in the village.
void GameManager_CT::Fuel_refilled() {}

void GameManager_CT::ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& levels, int chosen) {
  for (int i = 0; i < int(levels.size()); ++i) levels[size_t(i)]->SetActive(i == chosen);
}

void GameManager_CT::PickBackgroundSound() {
  bool second = services().random->Range(0, 2) == 1;
  GameplaySound2->SetActive(second);
  GameplaySound1->SetActive(!second);
}

void GameManager_CT::StopBackgroundSounds() {
  GameplaySound1->SetActive(false);
  GameplaySound2->SetActive(false);
}

// One step per completion of the furthest unlocked level (or one beyond it):
// replaying an earlier level pays nothing, and skipping ahead never unlocks more
// than the next one.
void GameManager_CT::UnlockNextLevel() {
  const VillageKeys* k = KeysOfMode(store().GetInt(keys::Mode));
  if (!k) return;
  int unlocked = store().GetInt(k->unlocked);
  if (store().GetInt(k->currentLevel) < unlocked) return;
  store().SetInt(k->unlocked, SaturatingAdd(unlocked, 1));
  AddCoins(store(), kFirstCompletionCoins);
}

void GameManager_CT::SetTimeScale(double scale) { time().SetTimeScale(scale); }

void GameManager_CT::Describe(engine::Schema<GameManager_CT>& s) {
  s.Field("Pause", &GameManager_CT::Pause)
      .Field("Fail", &GameManager_CT::Fail)
      .Field("Complete", &GameManager_CT::Complete)
      .Field("Loading", &GameManager_CT::Loading)
      .Field("Objective", &GameManager_CT::Objective)
      .Field("Warning", &GameManager_CT::Warning)
      .Field("Levels", &GameManager_CT::Levels)
      .Field("LevelsAnim", &GameManager_CT::LevelsAnim)
      .Field("GameplaySound1", &GameManager_CT::GameplaySound1)
      .Field("GameplaySound2", &GameManager_CT::GameplaySound2)
      .Field("trucksound", &GameManager_CT::trucksound)
      .Method("OnOKbtnClick", &GameManager_CT::OnOKbtnClick)
      .Method("OnRacebtnPressed", &GameManager_CT::OnRacebtnPressed)
      .Method("OnRacebtnReleased", &GameManager_CT::OnRacebtnReleased)
      .Method("Pausebtn", &GameManager_CT::Pausebtn)
      .Method("Resume", &GameManager_CT::Resume)
      .Method("Next", &GameManager_CT::Next)
      .Method("Restart", &GameManager_CT::Restart)
      .Method("Home", &GameManager_CT::Home)
      .Method("LevelComplete", &GameManager_CT::LevelComplete)
      .Method("FAil", &GameManager_CT::FAil)
      .Method("Buttonbtnclick", &GameManager_CT::Buttonbtnclick)
      .Method("Tiltbtnclick", &GameManager_CT::Tiltbtnclick)
      .Method("steeringbtnclick", &GameManager_CT::steeringbtnclick)
      .Method("Fuel_refilled", &GameManager_CT::Fuel_refilled);
}

TRUCK_REGISTER(GameManager_CT)

}  // namespace game
