// What the shipped gameplay scenes tell the player while they drive: the mode
// and level on the HUD and on every panel, the level's objective, the speed,
// the parking hit budget with a flash and a sound for each hit, and the coins a
// completion paid.

#include <gtest/gtest.h>

#include <string>

#include "LevelDrive.h"
#include "objectives/LevelObjective.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "session/ArcadeMode.h"

namespace levels {
namespace {

const std::string kDot = "  \xC2\xB7  ";

struct CaptionCase {
  const Mode* mode;
  const char* words;
};

std::string Text(LevelRun& run, const std::string& path) { return run.t.Get<engine::Text>(path).text; }

class Captions : public ::testing::TestWithParam<CaptionCase> {};

// Every level of the mode: the HUD names the mode and the level and says what to
// do, and the pause and fail panels name the level too.
TEST_P(Captions, NameTheModeAndLevelAndSayWhatToDoInEveryLevel) {
  const CaptionCase& c = GetParam();
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    LevelRun run(*c.mode, 1, level);
    std::string caption = c.words + kDot + "LEVEL " + std::to_string(level + 1);
    EXPECT_EQ(Text(run, "Canvas/Controls/TopBar/ModeCaption"), caption);
    auto objectives = run.InLevel<game::LevelObjective>();
    ASSERT_EQ(objectives.size(), 1u);
    EXPECT_FALSE(objectives[0]->text.empty());
    EXPECT_EQ(Text(run, "Canvas/Controls/TopBar/ObjectiveLine"), objectives[0]->text);
    run.Object("Canvas/PausePanel").SetActive(true);
    run.Object("Canvas/FailPanel").SetActive(true);
    EXPECT_EQ(Text(run, "Canvas/PausePanel/PauseCard/PauseSubtitle"), caption);
    EXPECT_EQ(Text(run, "Canvas/FailPanel/FailCard/FailSubtitle"), caption);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Captions,
                         ::testing::Values(CaptionCase{&kParking, "TRUCK PARKING"},
                                           CaptionCase{&kTrailer, "TRAILER PARKING"},
                                           CaptionCase{&kDriving, "TRUCK DRIVING"}),
                         [](const auto& info) { return std::string(info.param.mode->name); });

TEST(Speedometer, ReadsTheDrivenTrucksSpeedInKilometresAnHourForwardsAndBackwards) {
  LevelRun run(kDriving, 2, 0);
  auto* body = run.Truck().GetComponent<engine::Rigidbody>();
  const std::string speed = "Canvas/Controls/TopBar/Speedometer/SpeedText";
  EXPECT_EQ(Text(run, speed), "0 km/h");
  body->SetVelocity(run.Truck().transform().forward() * 10.0f);
  run.t.Frames(1);
  // A frame of rolling resistance takes a little off the 36 km/h.
  EXPECT_EQ(Text(run, speed), "36 km/h");
  body->SetVelocity(run.Truck().transform().forward() * -2.5f);
  run.t.Frames(1);
  EXPECT_EQ(Text(run, speed), "9 km/h");
}

// The level's first obstacle, as the judge on the truck meets it.
engine::Collider& FirstCone(LevelRun& run) {
  for (auto* collider : run.InLevel<engine::Collider>())
    if (collider->gameObject().CompareTag("obsticle")) return *collider;
  throw std::runtime_error("no cone in the level");
}

class HitBudget : public ::testing::TestWithParam<const Mode*> {};

TEST_P(HitBudget, ShowsTheHitsLeftAndFlashesAndSoundsEachHitThatCounts) {
  LevelRun run(*GetParam(), 1, 1);  // level 2 of both modes has cone rows
  const std::string text = "Canvas/Controls/HitsPanel/HitsText";
  auto& beep = run.t.Get<engine::AudioSource>("Canvas/Controls/HitsPanel/HitBeep");
  engine::GameObject& flash = run.Object("Canvas/Controls/HitFlash");
  run.t.Frames(1);
  EXPECT_EQ(Text(run, text), "HITS LEFT: 3");
  EXPECT_FALSE(flash.activeSelf());

  engine::Collider& cone = FirstCone(run);
  for (int hit = 1; hit <= 2; ++hit) {
    engine::Collision touch = engine::Collision::With(cone);
    run.t.world->SendCollisionEnter(run.Truck(), touch);
    run.t.Frames(1);
    EXPECT_EQ(Text(run, text), "HITS LEFT: " + std::to_string(3 - hit));
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_EQ(beep.playCount(), hit);
    run.t.world->SendCollisionExit(run.Truck(), touch);
    run.t.Seconds(0.7);
    EXPECT_FALSE(flash.activeSelf()) << "the flash is over in well under a second";
  }
  // Staying on the cone counts nothing more, and sounds nothing more here.
  engine::Collision stay = engine::Collision::With(cone);
  run.t.world->SendCollisionStay(run.Truck(), stay);
  run.t.Frames(2);
  EXPECT_EQ(Text(run, text), "HITS LEFT: 1");
  EXPECT_EQ(beep.playCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(ParkingModes, HitBudget, ::testing::Values(&kParking, &kTrailer),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(CompletionPanel, NamesTheLevelAndShowsTheCoinsItPaid) {
  LevelRun run(kTrailer, 1, 0);
  DriveResult r = run.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  EXPECT_EQ(Text(run, "Canvas/CompletePanel/CompleteCard/CompleteSubtitle"), "TRAILER PARKING" + kDot + "LEVEL 1");
  EXPECT_TRUE(run.Object("Canvas/CompletePanel/CompleteCard/Reward").activeSelf());
  EXPECT_EQ(Text(run, "Canvas/CompletePanel/CompleteCard/Reward/RewardText"), "+1000");
}

}  // namespace
}  // namespace levels
