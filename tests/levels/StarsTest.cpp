// Stars from the run: three for a clean run in par time, one fewer for any
// hit, for any reset and for going over par, never fewer than one; shown on
// the completion card with why, kept as the level's best under the game's own
// key, and earned in full by the autopilot on every level.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "LevelDrive.h"
#include "objectives/Hazard.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "session/RunRating.h"

namespace levels {
namespace {

// One run and the stars expected for it. Seconds and par share a unit, since the rule compares
// them.
struct RunCase {
  int hits, resets;
  double seconds, par;
  int stars;
};

class StarRule : public ::testing::TestWithParam<RunCase> {};

TEST_P(StarRule, TakesOneStarForEachThingMissed) {
  const RunCase& r = GetParam();
  EXPECT_EQ(game::RunRating::Stars(r.hits, r.resets, r.seconds, r.par), r.stars);
}

// The rows sit on the rule's edges. Exactly 60 of 60 seconds is still in par, while 61 costs a
// star; four hits cost no more than one. With 1 hit, 1 reset and 90 seconds, all three stars would
// go, but the floor leaves 1.
INSTANTIATE_TEST_SUITE_P(Runs, StarRule,
                         ::testing::Values(RunCase{0, 0, 30, 60, 3}, RunCase{0, 0, 60, 60, 3}, RunCase{1, 0, 30, 60, 2},
                                           RunCase{4, 0, 30, 60, 2}, RunCase{0, 1, 30, 60, 2}, RunCase{0, 0, 61, 60, 2},
                                           RunCase{2, 1, 30, 60, 1}, RunCase{1, 1, 90, 60, 1}));

const std::string kCard = "Canvas/CompletePanel/CompleteCard/";

std::string Line(LevelRun& run, const std::string& name) { return run.t.Get<engine::Text>(kCard + name).text; }
// Each active star adds 1. Only the star's own flag is read, not whether the card around it is on
// screen, so call this after the level is completed.
int StarsShown(LevelRun& run) {
  int n = 0;
  for (int i = 1; i <= 3; ++i) n += run.Object(kCard + "Stars/Star" + std::to_string(i)).activeSelf();
  return n;
}
const game::RunRating& Rating(LevelRun& run) { return *run.t.world->FindAll<game::RunRating>().at(0); }

// Reports a collision between the truck and the first hazard of this kind without moving the
// truck. Calling it twice touches the same hazard twice, which counts as two hits.
void TouchA(LevelRun& run, const std::string& what) {
  for (game::Hazard* h : run.InLevel<game::Hazard>()) {
    if (h->what != what) continue;
    engine::Collision onHazard = engine::Collision::With(*run.Truck().GetComponent<engine::Collider>());
    run.t.world->SendCollisionEnter(h->gameObject(), onHazard);
    return;
  }
  FAIL() << "no " << what;
}

// Back to the level's start, as Replay does.
void Replay(LevelRun& run, const Mode& mode) {
  // A failed assertion here leaves only this helper, not the calling test. The same LevelRun goes
  // on with its store, so coins and best stars carry over into the next drive.
  ASSERT_TRUE(run.t.world->scenes().LoadNow(mode.buildIndex));
  run.t.Frames(1);
}

class EveryLevel : public ::testing::TestWithParam<LevelId> {};

TEST_P(EveryLevel, DrivenByTheAutopilotEarnsThreeStars) {
  LevelRun run(*GetParam().mode, 1, GetParam().level);
  DriveResult r = run.Autopilot(180);
  ASSERT_TRUE(r.completed) << r;
  run.t.Frames(1);
  const game::RunRating& rating = Rating(run);
  std::cout << "par: " << GetParam().mode->name << " level " << GetParam().level + 1 << " in " << rating.seconds()
            << " s of par " << rating.parSeconds() << " s\n";
  EXPECT_EQ(StarsShown(run), 3) << Line(run, "RunLines/HitsLine") << ", " << Line(run, "RunLines/ResetsLine") << ", "
                                << Line(run, "RunLines/TimeLine");
  // With a par of 100 seconds the autopilot must finish in under 80, so a level whose par is
  // merely met still fails.
  EXPECT_LT(rating.seconds(), rating.parSeconds() * 0.8) << "par leaves a player room";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, ::testing::ValuesIn(EveryFixedLevel()), LevelName);

TEST(CompletionCard, ShowsTheStarsWhyTheCoinsAndTheBalanceAndKeepsTheBest) {
  LevelRun run(kParking, 1, 1);
  // The touch comes before the drive, so the hit belongs to the run that the card then rates.
  TouchA(run, "cone");
  DriveResult r = run.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  run.t.Frames(1);
  EXPECT_EQ(StarsShown(run), 2);
  EXPECT_EQ(Line(run, "RunLines/HitsLine"), "1 hit");
  EXPECT_EQ(Line(run, "RunLines/ResetsLine"), "No resets");
  EXPECT_EQ(Line(run, "Reward/RewardText"), "+1000");
  EXPECT_EQ(Line(run, "BalanceLine"), "Balance: 1000");
  const auto& hitsLine = run.t.Get<engine::Text>(kCard + "RunLines/HitsLine");
  const auto& resetsLine = run.t.Get<engine::Text>(kCard + "RunLines/ResetsLine");
  // Comparing the green channel is enough to tell the two colours apart without fixing either of
  // them.
  EXPECT_NE(hitsLine.color->g, resetsLine.color->g) << "the line that cost a star stands out";
  EXPECT_EQ(run.t.store->GetInt("Stars_Park1"), 2);

  // A clean second run lifts the stored best from 2 to 3, and the level pays again, taking the
  // balance from 1000 to 2000.
  Replay(run, kParking);
  r = run.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  run.t.Frames(1);
  EXPECT_EQ(StarsShown(run), 3);
  EXPECT_EQ(Line(run, "BalanceLine"), "Balance: 2000");
  EXPECT_EQ(run.t.store->GetInt("Stars_Park1"), 3);

  // Two hits cost one star, so this run shows 2 while the stored 3 must not be overwritten.
  Replay(run, kParking);
  TouchA(run, "cone");
  TouchA(run, "cone");
  r = run.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  run.t.Frames(1);
  EXPECT_EQ(StarsShown(run), 2);
  EXPECT_EQ(Line(run, "RunLines/HitsLine"), "2 hits");
  EXPECT_EQ(run.t.store->GetInt("Stars_Park1"), 3) << "the best is kept";
  EXPECT_EQ(run.t.store->GetInt("Stars_Park0"), 0) << "per level";
}

TEST(CompletionCard, ALateRunAndAResetRunEachLoseAStar) {
  LevelRun late(kDriving, 1, 0);
  late.t.Seconds(90);  // standing at the start well past par
  DriveResult r = late.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  late.t.Frames(1);
  EXPECT_EQ(StarsShown(late), 2);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that leaves the seconds open.
  EXPECT_EQ(Line(late, "RunLines/TimeLine").rfind("Time 1:", 0), 0u) << Line(late, "RunLines/TimeLine");
  EXPECT_EQ(late.t.store->GetInt("Stars_Drive0"), 2);

  LevelRun reset(kDriving, 1, 0);
  game::PlayArea& area = *reset.InLevel<game::PlayArea>().at(0);
  // The point is set in the area's own frame and then turned into world space, so the area's
  // placement does not matter. With a width of 100 it lies at x = 70, which is 20 past the edge at
  // 50.
  reset.Truck().transform().SetPosition(area.transform().TransformPoint({area.size.x / 2 + 20, 0, 0}));
  // This frame lets the area notice the truck outside and reset it before the autopilot sets off.
  reset.t.Frames(1);
  r = reset.Autopilot(120);
  ASSERT_TRUE(r.completed) << r;
  reset.t.Frames(1);
  EXPECT_EQ(StarsShown(reset), 2);
  EXPECT_EQ(Line(reset, "RunLines/ResetsLine"), "1 reset");
}

}  // namespace
}  // namespace levels
