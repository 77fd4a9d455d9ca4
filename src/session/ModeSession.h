#pragma once
// The gameplay session of the truck parking, trailer parking and truck driving
// scenes: starts the level and truck the menu recorded, waits for the level's
// objective scripts to raise goal reached or failed, runs the completion
// (coins, completion mark, completion panel) or shows the fail panel, and serves
// the pause, fail and completion panels' buttons.
//
// The three modes differ only in their ModeRules; ArcadeMode, TransportMode and
// Driving_Trans_Mode each pass theirs and declare the scene fields they use.
//
// The first outcome is final: `checkcf` is armed at level start and disarmed by
// whichever outcome the poll takes first. A goal reached wins over a failure
// raised in the same frame, because the poll looks at the goal first and the
// completion clears the goal flag only after disarming.

#include <array>
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "session/ModeRules.h"

namespace game {

class ModeSession : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // Scene fields, in the order the scenes list them.
  ObjectRef Env;
  ObjectRef Gameplaysound;  // kept for the scenes; the session never touches it
  bool checkcf = false;     // armed: no outcome taken yet
  bool check = false;       // the completion panel is up; the next poll writes the mark
  ObjectRef failPanel;
  ObjectRef pausePanel;
  ObjectRef completePanel;
  ObjectRef drivingButtons;
  ObjectRef Controlss;
  ObjectRef Sound;
  ObjectRef CompCam1, CompCam2, CompCam3;  // parking mode only
  ObjectRef Car1, Car2, Car3;
  ObjectRef lvl1, lvl2, lvl3, lvl4, lvl5, lvl6, lvl7, lvl8, lvl9, lvl10;
  ObjectRef fadedBlack;  // the scene's "_FadedBlack"; driving mode only; may be left unset

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Buttons of the pause, fail and completion panels.
  void Pause();
  void Resume();
  void Replay();
  void Home();
  void Next();

  // The scene fields and buttons of a mode class T, in declaration order; the
  // completion cameras and the fade overlay only where T's rules use them.
  template <class T>
  static void DescribeSession(engine::Schema<T>& s, const ModeRules& rules);

  static constexpr int kMenuScene = 1;
  static constexpr double kPausedTimeScale = 0.01;

 protected:
  explicit ModeSession(const ModeRules& rules) : rules_(rules) {}

 private:
  ModeFlags& flags() const { return SessionFlags::Of(world()).*rules_.flags; }
  bool& goalFlag() const { return flags().dropBool; }
  bool& failFlag() const { return flags().isFailed; }

  void StartLevel();
  void WriteCompletionMark();
  void ShowFailure();
  void StopChosenTruck(int bus);
  engine::Sequence Completed();
  void Off_FadedBlack();

  // The chosen level index 0 to 9 from the mode's level key, if it is one.
  std::optional<int> ChosenLevel() const;

  static constexpr std::array<ObjectRef ModeSession::*, 3> kCars{&ModeSession::Car1, &ModeSession::Car2,
                                                                 &ModeSession::Car3};
  static constexpr std::array<ObjectRef ModeSession::*, 3> kCompCams{&ModeSession::CompCam1, &ModeSession::CompCam2,
                                                                     &ModeSession::CompCam3};
  static constexpr std::array<ObjectRef ModeSession::*, 10> kLevels{
      &ModeSession::lvl1, &ModeSession::lvl2, &ModeSession::lvl3, &ModeSession::lvl4, &ModeSession::lvl5,
      &ModeSession::lvl6, &ModeSession::lvl7, &ModeSession::lvl8, &ModeSession::lvl9, &ModeSession::lvl10};

  const ModeRules& rules_;
};

// Defined here so each mode's .cpp instantiates it with its own class; those
// files include platform/core/Schema.h.
template <class T>
void ModeSession::DescribeSession(engine::Schema<T>& s, const ModeRules& rules) {
  s.Field("Env", &ModeSession::Env)
      .Field("Gameplaysound", &ModeSession::Gameplaysound)
      .Field("checkcf", &ModeSession::checkcf)
      .Field("check", &ModeSession::check)
      .Field("failPanel", &ModeSession::failPanel)
      .Field("pausePanel", &ModeSession::pausePanel)
      .Field("completePanel", &ModeSession::completePanel)
      .Field("drivingButtons", &ModeSession::drivingButtons)
      .Field("Controlss", &ModeSession::Controlss)
      .Field("Sound", &ModeSession::Sound);
  if (rules.completionCameras)
    s.Field("CompCam1", &ModeSession::CompCam1)
        .Field("CompCam2", &ModeSession::CompCam2)
        .Field("CompCam3", &ModeSession::CompCam3);
  s.Field("Car1", &ModeSession::Car1).Field("Car2", &ModeSession::Car2).Field("Car3", &ModeSession::Car3);
  s.Field("lvl1", &ModeSession::lvl1)
      .Field("lvl2", &ModeSession::lvl2)
      .Field("lvl3", &ModeSession::lvl3)
      .Field("lvl4", &ModeSession::lvl4)
      .Field("lvl5", &ModeSession::lvl5)
      .Field("lvl6", &ModeSession::lvl6)
      .Field("lvl7", &ModeSession::lvl7)
      .Field("lvl8", &ModeSession::lvl8)
      .Field("lvl9", &ModeSession::lvl9)
      .Field("lvl10", &ModeSession::lvl10);
  if (rules.fadeSeconds > 0) s.Field("_FadedBlack", &ModeSession::fadedBlack);
  s.Method("Pause", &ModeSession::Pause)
      .Method("Resume", &ModeSession::Resume)
      .Method("Replay", &ModeSession::Replay)
      .Method("Home", &ModeSession::Home)
      .Method("Next", &ModeSession::Next);
}

}  // namespace game
