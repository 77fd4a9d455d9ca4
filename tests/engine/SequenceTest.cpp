// Timed sequences and scheduled calls: when they run under each time scale,
// several at once, and how they end.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Schema.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Starts a sequence on demand and records the frame of each of its steps.
class Stepper : public engine::Behaviour {
  TRUCK_COMPONENT(Stepper)
 public:
  // Labels in the order the steps ran, each with its frame number, so a test can check the order
  // as well as the frame.
  std::vector<std::pair<std::string, int64_t>> steps;
  engine::Ref<engine::GameObject> toDeactivate;

  void Note(const std::string& what) { steps.emplace_back(what, time().frameCount()); }

  engine::Sequence WaitThen(double seconds, std::string label) {
    Note(label + ":begin");
    co_await engine::WaitSeconds(seconds);
    Note(label + ":end");
  }
  engine::Sequence RealWaitThen(double seconds) {
    Note("real:begin");
    co_await engine::WaitRealSeconds(seconds);
    Note("real:end");
  }
  engine::Sequence TwoWaits() {
    Note("one");
    co_await engine::WaitSeconds(1);
    Note("two");
    co_await engine::WaitSeconds(1);
    Note("three");
  }
  // Like the pickup that removes its own group in its last step.
  engine::Sequence DeactivateSelfThenContinue() {
    Note("before");
    co_await engine::WaitSeconds(0.5);
    // The fixture sets this to Group, the parent of the object that carries the Stepper, so the
    // sequence is ended through its parent's deactivation, from inside its own step.
    toDeactivate->SetActive(false);
    Note("after deactivation");  // the step itself finishes
    co_await engine::WaitSeconds(0.5);
    Note("never");
  }
  void Scheduled() { Note("scheduled"); }

  int64_t FrameOf(const std::string& what) const {
    // Gives the first entry with that label. The -1 for a label not noted lets tests state that a
    // step has not run, since frame counts are not negative.
    for (auto& [w, f] : steps)
      if (w == what) return f;
    return -1;
  }
};

struct Fixture {
  TestWorld t;
  // Points into the world held by t, so it must not be used once a test has destroyed the
  // behaviour.
  Stepper* stepper;
  Fixture() {
    t.Load(R"({ "name": "s", "objects": [ { "name": "Group", "children": [ { "name": "S" } ] } ] })");
    stepper = &t.Object("S").AddComponent<Stepper>();
    stepper->toDeactivate = &t.Object("Group");
  }
};

struct ScaleCase {
  double timeScale;
  double wait;
  // wait / timeScale * 60 frames per second, for example 1.0 / 0.4 * 60 = 150.
  int64_t frames;  // frames from the start frame to the frame in which the wait ends
};

class SequenceUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

// A 2.3 s wait lasts 2.3 s / scale of real time: 138 frames at 1, 345 at 0.4,
// 13800 at 0.01 and 1380000 at 0.0001.
TEST_P(SequenceUnderTimeScale, AScaledWaitStretchesWithTheTimeScale) {
  ScaleCase c = GetParam();
  Fixture f;
  f.t.Frames(1);
  f.t.world->time().SetTimeScale(c.timeScale);
  f.stepper->StartSequence(f.stepper->WaitThen(c.wait, "w"));
  int64_t start = f.stepper->FrameOf("w:begin");
  ASSERT_EQ(start, 1);  // the first step ran at once, in the starting frame
  // Stops one frame short, so that the two checks pin the end to a single frame: with 138 frames
  // the wait is still open in frame 138 and ends in frame 139.
  f.t.Frames(int(c.frames - 1));
  EXPECT_EQ(f.stepper->FrameOf("w:end"), -1) << "ended early";
  f.t.Frames(1);
  EXPECT_EQ(f.stepper->FrameOf("w:end"), start + c.frames);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SequenceUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0, 2.3, 138}, ScaleCase{0.4, 2.3, 345},
                                           ScaleCase{0.01, 2.3, 13800}, ScaleCase{0.0001, 2.3, 1380000},
                                           ScaleCase{0.4, 1.0, 150}));

TEST(Sequence, ARealTimeWaitIgnoresTheTimeScale) {
  Fixture f;
  f.t.world->time().SetTimeScale(0.001);
  f.t.Frames(1);
  f.stepper->StartSequence(f.stepper->RealWaitThen(3));
  // 3 s at 60 frames per second, begun in frame 1, end in frame 181. If the time scale of 0.001
  // applied, the wait would take 180000 frames.
  f.t.Frames(180);
  EXPECT_EQ(f.stepper->FrameOf("real:end"), 181);
}

TEST(Sequence, SeveralSequencesRunAtOnceAndAZeroWaitEndsInTheNextFrame) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->StartSequence(f.stepper->WaitThen(0.5, "a"));
  f.stepper->StartSequence(f.stepper->WaitThen(0.0, "b"));
  f.stepper->StartSequence(f.stepper->TwoWaits());
  // The zero wait counts too: it suspends its sequence until the next frame instead of running on
  // within the start call.
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 3);
  // From frame 1 to frame 121, just enough for the second of the two 1 s waits: 1 + 60 = 61 for
  // "two", 61 + 60 = 121 for "three".
  f.t.Frames(120);
  EXPECT_EQ(f.stepper->FrameOf("b:end"), 2);
  EXPECT_EQ(f.stepper->FrameOf("a:end"), 31);
  EXPECT_EQ(f.stepper->FrameOf("two"), 61);
  EXPECT_EQ(f.stepper->FrameOf("three"), 121);
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 0);
}

TEST(Sequence, AllSequencesEndWhenTheirObjectIsDeactivatedAndDoNotResumeOnReactivation) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->StartSequence(f.stepper->WaitThen(1, "a"));
  f.stepper->StartSequence(f.stepper->WaitThen(2, "b"));
  f.t.Frames(10);
  f.t.Object("Group").SetActive(false);
  // Checked before another frame runs: the sequences end within the SetActive call, not in the
  // next update.
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 0);
  f.t.Object("Group").SetActive(true);
  // Well past frames 61 and 121, where the two waits would have ended had they survived or
  // resumed.
  f.t.Frames(200);
  EXPECT_EQ(f.stepper->FrameOf("a:end"), -1);
  EXPECT_EQ(f.stepper->FrameOf("b:end"), -1);
}

TEST(Sequence, AStepThatDeactivatesItsOwnObjectFinishesAndTheSequenceEnds) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->StartSequence(f.stepper->DeactivateSelfThenContinue());
  // Runs to frame 121, past frame 61, where the second half-second wait would have ended.
  f.t.Frames(120);
  EXPECT_EQ(f.stepper->FrameOf("after deactivation"), 31);
  EXPECT_EQ(f.stepper->FrameOf("never"), -1);
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 0);
}

TEST(Sequence, ASequenceIsNotStartedOnAnInactiveObject) {
  Fixture f;
  f.t.Object("Group").SetActive(false);
  f.stepper->StartSequence(f.stepper->WaitThen(1, "a"));
  // Not even the first step runs, although on an active object it runs inside StartSequence.
  EXPECT_EQ(f.stepper->FrameOf("a:begin"), -1);
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 0);
}

TEST(Sequence, DestroyingTheOwnerEndsItsSequencesAndCancelsItsScheduledCalls) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->StartSequence(f.stepper->WaitThen(1, "a"));
  f.stepper->Schedule(&Stepper::Scheduled, 1.0);
  f.t.world->Destroy(*f.stepper);
  // Both counts are zero straight after Destroy, with no frame in between. From here on the test
  // reads only the world, not the stepper.
  EXPECT_EQ(f.t.world->sequences().runningSequences(), 0);
  EXPECT_EQ(f.t.world->sequences().pendingCalls(), 0);
  f.t.Frames(120);  // nothing may touch the freed behaviour
}

TEST(ScheduledCall, RunsAfterItsDelayInScaledTimeAfterTheFramesSequences) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->Schedule(&Stepper::Scheduled, 2.5);
  f.stepper->StartSequence(f.stepper->WaitThen(2.5, "seq"));
  // Set after both were started, so the new scale must also apply to delays already under way: 2.5
  // s / 0.5 = 5 s, or 300 frames from frame 1.
  f.t.world->time().SetTimeScale(0.5);
  f.t.Frames(299);
  EXPECT_EQ(f.stepper->FrameOf("scheduled"), -1);
  f.t.Frames(1);
  EXPECT_EQ(f.stepper->FrameOf("scheduled"), 301);
  // Same frame: the sequence resumed first, then the call ran.
  ASSERT_GE(f.stepper->steps.size(), 3u);
  // steps[0] is "seq:begin", noted when the sequence started. The call was scheduled before the
  // sequence, so this order does not come from the order of registration.
  EXPECT_EQ(f.stepper->steps[1].first, "seq:end");
  EXPECT_EQ(f.stepper->steps[2].first, "scheduled");
}

TEST(ScheduledCall, KeepsRunningWhileItsObjectIsInactiveAndStandsStillAtTimeScaleZero) {
  Fixture f;
  f.t.Frames(1);
  f.stepper->Schedule(&Stepper::Scheduled, 1.0);
  f.t.Object("Group").SetActive(false);
  f.t.world->time().SetTimeScale(0);
  // The 600 frames at scale 0 use up none of the delay. The full 60 frames remain afterwards: 1 +
  // 600 + 60 = 661. The object stays inactive throughout.
  f.t.Frames(600);
  EXPECT_EQ(f.stepper->FrameOf("scheduled"), -1);
  f.t.world->time().SetTimeScale(1);
  f.t.Frames(60);
  EXPECT_EQ(f.stepper->FrameOf("scheduled"), 661);
}

TEST(Time, FixedStepsFollowScaledTime) {
  Fixture f;
  f.t.Frames(60);
  EXPECT_NEAR(f.t.world->time().fixedTime(), 1.0, 1e-9);
  f.t.world->time().SetTimeScale(0.01);
  f.t.Frames(6000);  // 100 s of real time = 1 s of game time
  EXPECT_NEAR(f.t.world->time().fixedTime(), 2.0, 1e-9);
  EXPECT_NEAR(f.t.world->time().time(), 2.0, 1e-9);
  // Unscaled time takes the 6000 frames at full length: 1 s + 100 s.
  EXPECT_NEAR(f.t.world->time().unscaledTime(), 101.0, 1e-6);
  EXPECT_EQ(f.t.world->time().frameCount(), 6060);
}

}  // namespace
