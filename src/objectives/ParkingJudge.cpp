#include "objectives/ParkingJudge.h"

#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "objectives/PlayArea.h"
#include "objectives/Tags.h"

namespace game {

void ParkingJudge::Start() {
  time().SetTimeScale(1);
  judgeFlags().count = kHitBudget;
}

void ParkingJudge::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == tags::Finish) {
    judgeFlags().Parked = true;
    managerFlags().dropBool = true;
  }
  if (tag == tags::Fail) {
    StartSequence(FailLater());
    Log("fail..");
  }
}

// A truck put back on the course while the fail was on its way (it went on
// through the zone and off the yard) is no longer in the zone: the zone's fail
// goes with the drive that entered it.
engine::Sequence ParkingJudge::FailLater() {
  engine::Ref<PlayArea> area = PlayArea::Of(world());
  int resetsAtEntry = area ? area->resets() : 0;
  co_await engine::WaitSeconds(kFailDelay);
  if (area && area->resets() != resetsAtEntry) {
    Log("The truck was put back after entering the red zone: no fail");
    co_return;
  }
  managerFlags().isFailed = true;
}

bool ParkingJudge::SoundsHit(const std::string& tag) const {
  return tag == tags::Hurdle || tag == tags::Obstacle || (tag == tags::Cars && judgeFlags().count > 0);
}

// Every physics step of a contact starts its own sound; they overlap, and the
// first to end switches the source off.
void ParkingJudge::OnCollisionStay(engine::Collision& collision) {
  if (SoundsHit(collision.gameObject->tag())) StartSequence(hitsound());
}

engine::Sequence ParkingJudge::hitsound() {
  hit->SetEnabled(true);
  co_await engine::WaitSeconds(kHitSoundSeconds);
  // While the contact lasts, the next physics step starts another sound and switches the source on
  // again.
  hit->SetEnabled(false);
}

void ParkingJudge::OnCollisionExit(engine::Collision& collision) {
  if (SoundsHit(collision.gameObject->tag())) Log("exit");
}

void ParkingJudge::OnCollisionEnter(engine::Collision& collision) {
  StartSequence(Contact(collision.gameObject, collision.gameObject->tag()));
}

engine::Sequence ParkingJudge::Contact(engine::Ref<engine::GameObject> other, std::string tag) {
  if (tag == tags::Obstacle) {
    --judgeFlags().count;
    Log(std::to_string(judgeFlags().count));
    if (judgeFlags().count <= 0) managerFlags().isFailed = true;
  }
  if (tag != tags::Finish && tag != tags::Complete) co_return;
  // The bay's marker or effect; a bay without one is a scene fault, reported.
  engine::Ref<engine::GameObject> marker = other->GetChild(0);
  marker->SetActive(true);
  if (rules_.freezeOnArrival) {
    FreezeTruck();
    co_await engine::WaitSeconds(kArrivalDelay);
    managerFlags().dropBool = true;
  } else {
    co_await engine::WaitSeconds(kArrivalDelay);
    managerFlags().dropBool = true;
    co_await engine::WaitSeconds(kFreezeDelay);
    FreezeTruck();
  }
}

// The body must sit on the judge's own object. A kinematic body no longer answers to forces, so
// the truck stays where it is, and GoalArrow hides its pointer for such a truck.
void ParkingJudge::FreezeTruck() {
  engine::Ref<engine::Rigidbody> body = gameObject().GetComponent<engine::Rigidbody>();
  body->SetKinematic(true);
}

}  // namespace game
