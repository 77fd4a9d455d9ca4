#pragma once
// The parking judge: sits on the truck (the object with its body) and decides
// how a parking level ends, from the truck's contacts with tagged level objects.
//
//   "Finish"   trigger entered: parked, goal at once; body touched: goal later
//   "complete" body touched: goal later, as a "Finish" body
//   "fail"     trigger entered: failure 2 s later, unless the level's edge has
//              put the truck back on the course in between
//   "obsticle" body touched: one hit off the budget of 3; the last one fails
//   "Hurdle", "obsticle", and "cars" while hits are left: hit sound while touching
//
// It only raises the manager's flags; the manager decides which outcome counts.
// Arcadeparking and Transportparking differ only in their JudgeRules.

#include <string>

#include "objectives/JudgeRules.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class ParkingJudge : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> hit;

  static constexpr int kHitBudget = 3;
  static constexpr double kFailDelay = 2.0;
  static constexpr double kHitSoundSeconds = 1.4;
  static constexpr double kArrivalDelay = 0.5;
  static constexpr double kFreezeDelay = 1.0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnCollisionStay(engine::Collision& collision) override;
  void OnCollisionExit(engine::Collision& collision) override;

  // Obstacle hits left before the level fails (the class's shared budget).
  int hitsLeft() const { return judgeFlags().count; }

 protected:
  explicit ParkingJudge(const JudgeRules& rules) : rules_(rules) {}

 private:
  ParkingFlags& judgeFlags() const { return SessionFlags::Of(world()).*rules_.judge; }
  ModeFlags& managerFlags() const { return SessionFlags::Of(world()).*rules_.manager; }
  bool SoundsHit(const std::string& tag) const;
  // The level's FAIL sequence; not called FAIL, which test frameworks take as a macro.
  engine::Sequence FailLater();
  engine::Sequence hitsound();
  engine::Sequence Contact(engine::Ref<engine::GameObject> other, std::string tag);
  void FreezeTruck();

  const JudgeRules& rules_;
};

}  // namespace game
