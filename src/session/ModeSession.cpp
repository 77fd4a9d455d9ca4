#include "session/ModeSession.h"

#include "ads/AdsManagerCalling.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Coins.h"

namespace game {

namespace {

// "Bus" 1 to 3 as an index into the truck fields; nothing for other values.
std::optional<int> ChosenTruck(int bus) {
  if (bus < 1 || bus > 3) return std::nullopt;
  return bus - 1;
}

}  // namespace

void ModeSession::OnEnable() {
  // Every activation, not only the level start, fades in from black.
  if (rules_.fadeSeconds > 0) {
    if (fadedBlack) fadedBlack->SetActive(true);
    Schedule(&ModeSession::Off_FadedBlack, rules_.fadeSeconds);
  }
  if (engine::Ref<AdsManagerCalling>& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) {
    ads->HideBanner();
    ads->ShowBanner();
  }
}

void ModeSession::Off_FadedBlack() {
  if (fadedBlack) fadedBlack->SetActive(false);
}

void ModeSession::Start() { StartLevel(); }

std::optional<int> ModeSession::ChosenLevel() const {
  int level = store().GetInt(rules_.levelKey);
  if (level < 0 || level > 9) return std::nullopt;
  return level;
}

void ModeSession::StartLevel() {
  Env->SetActive(true);
  if (auto truck = ChosenTruck(store().GetInt(keys::Bus))) (this->*kCars[*truck])->SetActive(true);
  if (auto level = ChosenLevel()) (this->*kLevels[*level])->SetActive(true);

  // Outcomes and requests left over from an earlier level must not act on this one.
  goalFlag() = false;
  checkcf = true;
  failFlag() = false;
  check = false;
  flags().iswarning = false;
  flags().isnext = false;
  if (rules_.resetsCheckpointCount) SessionFlags::Of(world()).checkpointController.Counter = 0;

  if (!rules_.rewardedPlacement.empty()) {
    engine::ads::NetworkB& networkB = *services().networkB;
    if (!networkB.IsReady()) networkB.Load(std::string(rules_.rewardedPlacement));
  }
}

void ModeSession::Update() {
  if (check) {
    WriteCompletionMark();
    check = false;
  }
  if (goalFlag() && checkcf) {
    StartSequence(Completed());
    checkcf = false;
  }
  if (failFlag() && checkcf && !goalFlag()) ShowFailure();
}

void ModeSession::WriteCompletionMark() {
  auto level = ChosenLevel();
  if (!level) return;
  store().SetInt((*rules_.marks)[*level], 1);
  if (!rules_.markLogLine.empty()) Log(std::string(rules_.markLogLine));
}

void ModeSession::ShowFailure() {
  checkcf = false;
  failFlag() = false;
  drivingButtons->SetActive(false);
  failPanel->SetActive(true);
  Sound->SetActive(false);
}

engine::Sequence ModeSession::Completed() {
  goalFlag() = false;
  checkcf = false;
  drivingButtons->SetActive(false);
  if (rules_.completionCameras) StopChosenTruck(store().GetInt(keys::Bus));
  AddCoins(store(), rules_.completionCoins);
  co_await engine::WaitSeconds(rules_.completionWait);
  completePanel->SetActive(true);
  Sound->SetActive(false);
  check = true;
}

void ModeSession::StopChosenTruck(int bus) {
  auto truck = ChosenTruck(bus);
  if (!truck) return;
  // A truck without a body is a scene fault like an unset reference: reported,
  // and the completion goes no further.
  engine::Ref<engine::Rigidbody> body = (this->*kCars[*truck])->GetComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  (this->*kCompCams[*truck])->SetActive(true);
}

void ModeSession::Pause() {
  pausePanel->SetActive(true);
  Controlss->SetActive(false);
  Sound->SetActive(false);
  // Not 0: the world crawls on, and the completion wait stretches with it.
  time().SetTimeScale(kPausedTimeScale);
}

void ModeSession::Resume() {
  time().SetTimeScale(1);
  pausePanel->SetActive(false);
  Controlss->SetActive(true);
  Sound->SetActive(true);
}

void ModeSession::Replay() {
  if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->ShowIntertitial();
  time().SetTimeScale(1);
  scenes().LoadScene(scenes().activeBuildIndex());
}

// The time scale is left as it is: the menu resets it when it starts.
void ModeSession::Home() { scenes().LoadScene(kMenuScene); }

void ModeSession::Next() {
  time().SetTimeScale(1);
  int level = store().GetInt(rules_.levelKey);
  scenes().LoadScene(kMenuScene);
  // After the tenth level there is no next one to pick, so the menu opens as usual.
  if (level <= 8) flags().isnext = true;
}

}  // namespace game
