// A network's timeline in lockstep with device time: jobs run in order of due
// time (ties in scheduling order), and Advance returns only once every due job
// has run; on the timeline's own thread, or, in builds without threads, on
// the thread that calls Advance, with the same order of events.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ads/DeviceTimeline.h"

using engine::ads::DeviceTimeline;
using engine::ads::TimelineThread;

namespace {

class DeviceTimelines : public ::testing::TestWithParam<TimelineThread> {};

TEST_P(DeviceTimelines, RunDueJobsInOrderBeforeAdvanceReturns) {
  DeviceTimeline timeline(GetParam());
  std::vector<std::string> ran;  // written by the jobs' thread, read after Advance
  std::vector<std::thread::id> threads;
  auto note = [&](std::string what) {
    return [&, what] {
      ran.push_back(what);
      threads.push_back(std::this_thread::get_id());
    };
  };
  timeline.After(0.5, note("b at 0.5"));
  timeline.After(0.2, note("a at 0.2"));
  timeline.After(0.5, note("c at 0.5"));
  timeline.After(0.2, [&] {
    ran.push_back("d at 0.2");
    timeline.After(0, note("e, right after d"));
    timeline.After(1.0, note("f at 1.2"));
  });
  for (int frame = 0; frame < 30; ++frame) timeline.Advance(1.0 / 60);  // 0.5 s in frames
  EXPECT_EQ(ran, (std::vector<std::string>{"a at 0.2", "d at 0.2", "e, right after d", "b at 0.5", "c at 0.5"}));
  ASSERT_FALSE(threads.empty());
  for (auto id : threads) EXPECT_EQ(id, timeline.threadId());
  if (GetParam() == TimelineThread::Own)
    EXPECT_NE(timeline.threadId(), std::this_thread::get_id());
  else
    EXPECT_EQ(timeline.threadId(), std::this_thread::get_id());
  EXPECT_EQ(timeline.pendingJobs(), 1u);
  timeline.Advance(0.7);
  EXPECT_EQ(ran.back(), "f at 1.2");
  EXPECT_NEAR(timeline.now(), 1.2, 1e-9);
}

TEST_P(DeviceTimelines, AdvancingByNothingRunsWhatIsDueNowAndStopDropsTheRest) {
  DeviceTimeline timeline(GetParam());
  int ran = 0;
  timeline.After(0, [&] { ++ran; });
  timeline.After(5, [&] { ++ran; });
  timeline.Advance(0);
  EXPECT_EQ(ran, 1);
  timeline.Stop();
  timeline.Advance(10);
  timeline.After(0, [&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(timeline.pendingJobs(), 0u);
}

// A frame with nothing due leaves the thread asleep: only the frames in which
// a job comes due hand over to it, and time still moves on in the others.
TEST(DeviceTimeline, WakesItsThreadOnlyForTheFramesInWhichAJobIsDue) {
  DeviceTimeline timeline(TimelineThread::Own);
  for (int frame = 0; frame < 120; ++frame) timeline.Advance(1.0 / 60);
  EXPECT_EQ(timeline.handOffs(), 0u);
  EXPECT_NEAR(timeline.now(), 2.0, 1e-9);
  std::vector<double> ranAt;  // written by the jobs' thread, read after Advance
  timeline.After(0.5, [&] {
    ranAt.push_back(timeline.now());
    timeline.After(0, [&] { ranAt.push_back(timeline.now()); });
  });
  timeline.After(0.75, [&] { ranAt.push_back(timeline.now()); });
  for (int frame = 0; frame < 120; ++frame) timeline.Advance(1.0 / 60);
  EXPECT_EQ(timeline.handOffs(), 2u) << "one frame for the two jobs at 0.5 s, one for the job at 0.75 s";
  ASSERT_EQ(ranAt.size(), 3u);
  EXPECT_NEAR(ranAt[0], 2.5, 1e-9);
  EXPECT_NEAR(ranAt[1], 2.5, 1e-9);
  EXPECT_NEAR(ranAt[2], 2.75, 1e-9);
  EXPECT_NEAR(timeline.now(), 4.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Threads, DeviceTimelines, ::testing::Values(TimelineThread::Own, TimelineThread::Caller),
                         [](const ::testing::TestParamInfo<TimelineThread>& info) {
                           return info.param == TimelineThread::Own ? std::string("OwnThread")
                                                                    : std::string("CallerThread");
                         });

}  // namespace
