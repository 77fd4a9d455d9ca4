// How the three gameplay scenes are put together: the session manager names
// every piece and the panels' buttons call it, every truck carries its judge
// and its two sensors, and the level furniture (sensor cameras, barriers,
// see-through walls, turning scenery, the fade) works in the shipped levels.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LevelDrive.h"
#include "ads/CompleteAnalytics.h"
#include "ads/FAilPuseComp.h"
#include "objectives/Arcadeparking.h"
#include "objectives/CameraChange.h"
#include "objectives/CamerachangeBack.h"
#include "objectives/Transportparking.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "session/ModeSession.h"

namespace levels {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

// The walk starts at the object itself, so an object counts as within itself. It climbs parent by
// parent and compares addresses, not names; passing the topmost parent without meeting `root`
// gives false.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// Buttons under `root` whose click calls `method` of `manager`.
int ButtonsCalling(LevelRun& run, const engine::GameObject& root, const game::ModeSession& manager,
                   const std::string& method) {
  // This counts bindings, not buttons: a single button bound twice to the same method adds 2. The
  // callers expect exactly 1, so a doubled binding fails just as a missing one does. The target
  // must be this very manager, so a binding with the right method name on some other object is not
  // counted.
  int found = 0;
  for (auto* button : run.t.world->FindAll<engine::Button>())
    if (IsWithin(button->gameObject(), root))
      for (auto& binding : button->onClick.list)
        if (binding.Calls(method) && binding.target.get() == &manager) ++found;
  return found;
}

// Looks one level down only and returns the first child of that name, or nullptr when there is
// none, so callers can tell a missing child from a misplaced one further down.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
  for (engine::GameObject* c : parent.children())
    if (c->name() == name) return c;
  return nullptr;
}

// The parameter is the address of a shared Mode, and the tests pick their scene-specific checks by
// comparing that address with &kParking and its siblings. A copy of a Mode would match no branch
// that is meant for it.
class EachScene : public ::testing::TestWithParam<const Mode*> {};

TEST_P(EachScene, TheManagerNamesEveryPieceAndThePanelButtonsCallIt) {
  const Mode& mode = *GetParam();
  LevelRun run(mode, 1, 0);
  auto managers = run.t.world->FindAll<game::ModeSession>();
  ASSERT_EQ(managers.size(), 1u);
  game::ModeSession& m = *managers[0];
  // The list holds pointers, so each check reads the manager's own reference. A failed expectation
  // does not end the loop, so the remaining references are still checked.
  for (ObjectRef* ref : {&m.Env, &m.Gameplaysound, &m.failPanel, &m.pausePanel, &m.completePanel, &m.drivingButtons,
                         &m.Controlss, &m.Sound, &m.Car1, &m.Car2, &m.Car3, &m.lvl1, &m.lvl2, &m.lvl3, &m.lvl4,
                         &m.lvl5, &m.lvl6, &m.lvl7, &m.lvl8, &m.lvl9, &m.lvl10})
    EXPECT_TRUE(*ref);
  EXPECT_TRUE(m.Env->activeSelf());
  EXPECT_TRUE(m.Sound->activeSelf());
  EXPECT_TRUE(IsWithin(*m.drivingButtons, *m.Controlss)) << "pausing hides the driving controls too";
  for (ObjectRef* panel : {&m.failPanel, &m.pausePanel, &m.completePanel}) {
    EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
    EXPECT_NE((*panel)->GetComponent<game::FAilPuseComp>(), nullptr) << (*panel)->name();
  }
  EXPECT_EQ(ButtonsCalling(run, *m.Controlss, m, "Pause"), 1);
  for (const char* method : {"Resume", "Replay", "Home"}) EXPECT_EQ(ButtonsCalling(run, *m.pausePanel, m, method), 1);
  for (const char* method : {"Replay", "Home"}) EXPECT_EQ(ButtonsCalling(run, *m.failPanel, m, method), 1);
  for (const char* method : {"Next", "Replay", "Home"})
    EXPECT_EQ(ButtonsCalling(run, *m.completePanel, m, method), 1) << method;

  // Trucks and completion cameras are paired by index, so a camera mounted on the wrong truck
  // fails even though its reference is set.
  if (&mode == &kParking) {
    ObjectRef cars[] = {m.Car1, m.Car2, m.Car3};
    ObjectRef cams[] = {m.CompCam1, m.CompCam2, m.CompCam3};
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(cams[i]);
      EXPECT_TRUE(IsWithin(*cams[i], *cars[i])) << "the completion camera travels with its truck";
      EXPECT_FALSE(cams[i]->activeSelf());
      EXPECT_NE(cams[i]->GetComponentInChildren<engine::Camera>(), nullptr);
    }
    // The parking card has ten marks, one for each of the scene's ten levels, and they start
    // hidden so that an unfinished level shows none.
    auto* marks = m.completePanel->GetComponent<game::CompleteAnalytics>();
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->Mode3.size(), 10u);
    for (auto& mark : marks->Mode3) {
      EXPECT_TRUE(IsWithin(*mark, *m.completePanel));
      EXPECT_FALSE(mark->activeSelf());
    }
  }
  if (&mode == &kDriving) {
    ASSERT_TRUE(m.fadedBlack);
    EXPECT_TRUE(m.fadedBlack->activeSelf());
    // This is a deadline, not an exact duration: the fade has to be on at load and gone by 2.6
    // seconds, and finishing sooner also passes.
    run.t.Seconds(2.6);
    EXPECT_FALSE(m.fadedBlack->activeSelf());
  }
}

TEST_P(EachScene, EveryTruckCarriesItsJudgeAndTwoSensorsWithTheirOwnCamerasAndMirrors) {
  const Mode& mode = *GetParam();
  LevelRun run(mode, 1, 0);
  // The run chooses truck 1, so trucks 2 and 3 are inactive here, and the lookups below have to
  // find parts on switched-off trucks too.
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject& truck = run.Object("Car" + std::to_string(i));
    SCOPED_TRACE(truck.name());
    EXPECT_EQ(truck.tag(), "Player");
    // Both parking judges are held through their common base. In the driving scene the lookup is
    // by that base, so a judge of either kind on a truck would fail the test.
    game::ParkingJudge* judge = nullptr;
    if (&mode == &kParking) judge = truck.GetComponent<game::Arcadeparking>();
    if (&mode == &kTrailer) judge = truck.GetComponent<game::Transportparking>();
    if (&mode == &kDriving)
      EXPECT_EQ(truck.GetComponent<game::ParkingJudge>(), nullptr);
    else {
      ASSERT_NE(judge, nullptr);
      ASSERT_TRUE(judge->hit);
      EXPECT_TRUE(IsWithin(judge->hit->gameObject(), truck));
    }
    auto* front = truck.GetComponentInChildren<game::CameraChange>();
    auto* rear = truck.GetComponentInChildren<game::CamerachangeBack>();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(rear, nullptr);
    // The casts give both sensors one type, so a single loop can put front and rear through the
    // same checks.
    for (game::SensorCamera* sensor : {static_cast<game::SensorCamera*>(front), static_cast<game::SensorCamera*>(rear)}) {
      engine::GameObject& volume = sensor->gameObject();
      auto* box = volume.GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger());
      ASSERT_TRUE(sensor->FrontCam);
      ASSERT_TRUE(sensor->mirror);
      // Being set is not enough: the camera and mirror must be the children of this very sensor
      // volume. A rear sensor wired to the front sensor's camera, or to another truck's, fails
      // here.
      EXPECT_EQ(&sensor->FrontCam->gameObject(), Child(volume, "FrontCam"));
      EXPECT_EQ(sensor->mirror.get(), Child(volume, "mirror"));
      EXPECT_FALSE(sensor->FrontCam->enabled());
      EXPECT_FALSE(sensor->mirror->activeSelf());
    }
    // Ahead of and behind the truck (a rig's rear sensor at the back of its trailer).
    engine::Vec3 ahead = truck.transform().InverseTransformPoint(front->transform().position());
    // Positions are taken in the truck's own frame, where z runs forward, so the truck's heading
    // in the scene does not matter. A front sensor at z = 4 passes, and one at z = 2 fails.
    engine::Vec3 behind = truck.transform().InverseTransformPoint(rear->transform().position());
    EXPECT_GT(ahead.z, 3.0f);
    EXPECT_LT(behind.z, -3.0f);
  }
}

// This also runs the EachScene test defined further down, because GoogleTest joins parameterised
// tests with their instantiations after all of them are registered.
INSTANTIATE_TEST_SUITE_P(GameplayScenes, EachScene, ::testing::Values(&kParking, &kTrailer, &kDriving),
                         [](const auto& info) { return std::string(info.param->name); });

// Watches a sensor's camera and mirror over a drive.
struct SensorWatch {
  game::SensorCamera* sensor;
  // Latches: once the camera has been seen on it stays true, so a brief showing in mid-drive is
  // still known at the end.
  bool cameraShown = false;
  // Latches the other way: one look at which camera and mirror disagree makes it false for the
  // rest of the drive.
  bool mirrorWithCamera = true;
  // Meant to be called throughout a drive. A switched-off sensor is skipped, which keeps what was
  // seen before parking turned it off.
  void Look() {
    if (!sensor->gameObject().activeInHierarchy()) return;
    bool on = sensor->FrontCam->enabled();
    cameraShown = cameraShown || on;
    mirrorWithCamera = mirrorWithCamera && on == sensor->mirror->activeSelf();
  }
};

TEST(ShippedLevels, TheFrontCameraShowsTheDockWallAheadAndTheRearCameraTheWallBehind) {
  // Levels are 0-based here. Each drive proves one camera and rules out the other: index 8 must
  // show the front and never the rear, index 6 the reverse.
  for (int level : {8, 6}) {  // nosing into the dock of level 9, backing into the dock of level 7
    SCOPED_TRACE(level + 1);
    LevelRun run(kParking, 1, level);
    SensorWatch front{run.Truck().GetComponentInChildren<game::CameraChange>()};
    SensorWatch rear{run.Truck().GetComponentInChildren<game::CamerachangeBack>()};
    DriveResult r = run.Autopilot(120, [&] {
      front.Look();
      rear.Look();
    });
    ASSERT_TRUE(r.completed) << r;
    EXPECT_EQ(front.cameraShown, level == 8);
    EXPECT_EQ(rear.cameraShown, level == 6);
    EXPECT_TRUE(front.mirrorWithCamera);
    EXPECT_TRUE(rear.mirrorWithCamera);
  }
}

TEST(ShippedLevels, TheFrontCameraShowsTheBayAndSwitchesOffForGoodOnceParked) {
  LevelRun run(kParking, 1, 0);
  SensorWatch front{run.Truck().GetComponentInChildren<game::CameraChange>()};
  DriveResult r = run.Autopilot(60, [&] { front.Look(); });
  ASSERT_TRUE(r.completed) << r;
  EXPECT_TRUE(front.cameraShown);
  // The sensor's whole object is off, not just its camera, so the volume cannot switch the view on
  // again.
  EXPECT_FALSE(front.sensor->gameObject().activeSelf());
  EXPECT_FALSE(front.sensor->FrontCam->enabled());
}

TEST(ShippedLevels, TheBarrierStaysShutUntilTheTruckComesAndTheGarageTurnsSeeThrough) {
  LevelRun barrier(kParking, 1, 4);
  auto arms = barrier.InLevel<engine::Animator>();
  ASSERT_EQ(arms.size(), 1u);
  engine::Animator& arm = *arms[0];
  EXPECT_EQ(arm.gameObject().tag(), "Hurdle");
  // Waiting first shows that time alone does not open the barrier: its animator is still disabled
  // and its collider still blocks the way.
  barrier.t.Seconds(3);  // the truck stands at its start
  EXPECT_FALSE(arm.enabled());
  EXPECT_TRUE(arm.gameObject().GetComponent<engine::BoxCollider>()->enabled());
  ASSERT_TRUE(barrier.Autopilot(120).completed);
  EXPECT_TRUE(arm.finished());
  EXPECT_FALSE(arm.gameObject().GetComponent<engine::BoxCollider>()->enabled());

  // Index 7 is the level whose objects sit under lvl8. The swap from solid to glass shell is read
  // before and after the drive, so it must still hold once the level is completed.
  LevelRun garage(kParking, 1, 7);
  engine::GameObject& shell = garage.Object("lvl8/Garage/Shell");
  engine::GameObject& glass = garage.Object("lvl8/Garage/GlassShell");
  EXPECT_TRUE(shell.activeSelf());
  EXPECT_FALSE(glass.activeSelf());
  ASSERT_TRUE(garage.Autopilot(120).completed);
  EXPECT_FALSE(shell.activeSelf());
  EXPECT_TRUE(glass.activeSelf());
}

TEST_P(EachScene, TheBackdropComesOnWithTheLevelAndItsWindmillsTurn) {
  LevelRun run(*GetParam(), 1, 3);
  engine::GameObject& backdrop = run.Object("Env/Backdrop");
  EXPECT_TRUE(backdrop.activeSelf());
  std::vector<engine::GameObject*> rotors;
  // Backdrop children without a Rotor are passed over, so other scenery may stand among the
  // windmills.
  for (engine::GameObject* mill : backdrop.children())
    if (engine::GameObject* rotor = Child(*mill, "Rotor")) rotors.push_back(rotor);
  ASSERT_GE(rotors.size(), 3u);
  // The local up vector is followed through one second of turning. The dot product of two unit
  // vectors is the cosine of the angle between them, so 50 degrees gives about 0.643, and the 0.02
  // tolerance allows roughly 1.5 degrees. A cosine does not tell which way the rotor turns.
  engine::Vec3 bladeBefore = rotors[0]->transform().localRotation().Rotate({0, 1, 0});
  run.t.Seconds(1);
  engine::Vec3 blade = rotors[0]->transform().localRotation().Rotate({0, 1, 0});
  EXPECT_NEAR(engine::Dot(blade, bladeBefore), std::cos(50 * engine::kDegToRad), 0.02f) << "50 degrees a second";
}

}  // namespace
}  // namespace levels
