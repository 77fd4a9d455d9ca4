// Saving the store's folder after the frames that wrote: one save at a time,
// at most one waiting behind it, a failed one tried again some frames later.

#include <gtest/gtest.h>

#include "platform/store/StoreFolderSync.h"

namespace {

// Counts the saves that a StoreFolderSync starts. The callback never reports an end, so a save
// stays running until the test calls Finished. It captures this, so a copy of the struct would
// still count into the original.
struct Saves {
  int started = 0;
  engine::StoreFolderSync sync{[this] { ++started; }};
};

TEST(StoreFolderSync, OnlyAFrameThatWroteSavesAndWritesDuringASaveWaitAsOneMore) {
  Saves s;
  s.sync.AfterFrame();
  EXPECT_EQ(s.started, 0) << "a frame that wrote nothing saves nothing";

  s.sync.Wrote();
  s.sync.Wrote();
  EXPECT_EQ(s.started, 0) << "the save waits for the frame's end";
  s.sync.AfterFrame();
  EXPECT_EQ(s.started, 1) << "one save for all of the frame's writes";
  EXPECT_TRUE(s.sync.saving());

  for (int frame = 0; frame < 3; ++frame) {
    s.sync.Wrote();
    s.sync.AfterFrame();
  }
  EXPECT_EQ(s.started, 1) << "one save at a time";
  EXPECT_TRUE(s.sync.waiting());
  // A frame without writes must neither start the waiting save nor drop it.
  s.sync.AfterFrame();

  s.sync.Finished(true);
  EXPECT_EQ(s.started, 2) << "the writes made meanwhile get one more save, at once";
  EXPECT_FALSE(s.sync.waiting());
  s.sync.Finished(true);
  s.sync.AfterFrame();
  EXPECT_EQ(s.started, 2) << "and nothing more";
  EXPECT_FALSE(s.sync.saving());
}

TEST(StoreFolderSync, AFailedSaveIsTriedAgainLaterNotEveryFrame) {
  Saves s;
  s.sync.Wrote();
  s.sync.AfterFrame();
  s.sync.Finished(false);
  // Starting at 1 gives kRetryFrames - 1 frames, so the single AfterFrame below is the one on
  // which the retry falls due.
  for (int frame = 1; frame < engine::StoreFolderSync::kRetryFrames; ++frame) s.sync.AfterFrame();
  EXPECT_EQ(s.started, 1) << "no save before the retry is due";
  s.sync.AfterFrame();
  EXPECT_EQ(s.started, 2) << "the retry, with no new write";

  s.sync.Finished(true);
  for (int frame = 0; frame < 3 * engine::StoreFolderSync::kRetryFrames; ++frame) s.sync.AfterFrame();
  EXPECT_EQ(s.started, 2) << "a save that succeeded leaves nothing to retry";
}

TEST(StoreFolderSync, AWriteAfterAFailureIsSavedAtTheNextFrameAndEndsTheRetry) {
  Saves s;
  s.sync.Wrote();
  s.sync.AfterFrame();
  s.sync.Finished(false);
  s.sync.Wrote();
  s.sync.AfterFrame();
  EXPECT_EQ(s.started, 2);
  s.sync.Finished(true);
  // Runs well past the retry delay, so a retry left over from the failure would show up as a third
  // save.
  for (int frame = 0; frame < 3 * engine::StoreFolderSync::kRetryFrames; ++frame) s.sync.AfterFrame();
  EXPECT_EQ(s.started, 2);
}

TEST(StoreFolderSync, ASaveThatEndsAtOnceStartsTheWaitingOneAtOnce) {
  int started = 0;
  engine::StoreFolderSync* self = nullptr;
  engine::StoreFolderSync sync([&] {
    ++started;
    // Only the first save writes; if each one did, every save would queue another without end.
    if (started == 1) {
      self->Wrote();
      self->AfterFrame();  // a write while the first save runs
    }
    // Reports the end before the callback has returned, so Finished runs inside the call that
    // started the save.
    self->Finished(true);
  });
  // Must be set before the first AfterFrame, which runs the callback that dereferences it.
  self = &sync;
  sync.Wrote();
  sync.AfterFrame();
  EXPECT_EQ(started, 2);
  EXPECT_FALSE(sync.saving());
  EXPECT_FALSE(sync.waiting());
}

}  // namespace
