// What the player is told about their progress: the notices the store
// raises as it opens, as saving fails and as it works again, each shown once
// as a long toast in the scene's own words, also after a scene load.

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/StandInJava.h"
#include "support/TestWorld.h"

namespace storetest {
namespace {

using engine::StoreNotice;
using testing_support::TestWorld;

const char* kNoticeScene = R"({ "name": "notice", "objects": [
  { "name": "ProgressNotice", "components": [ { "type": "ProgressNotice",
      "startedAfresh": "started afresh", "keptAside": "kept aside", "cannotSave": "cannot save", "openElsewhere": "open elsewhere",
      "cannotSaveNow": "cannot save now", "savedAgain": "saved again", "sessionOnly": "session only" } ] } ] })";

struct NoticeWorld {
  NoticeWorld() {
    // Platform and Java are in place before the scene loads, so its component never runs without
    // them.
    t.world->services().platform = engine::RuntimePlatform::Android;
    engine::android::UseJava(*t.world, std::make_shared<engine::android::StandInJava>());
    t.Load(kNoticeScene);
    t.Frames(1);
  }
  // What reached the screen: a toast gets there at the device tick after the frame that showed it.
  std::vector<std::string> Shown() {
    t.world->TickDevice(0);
    std::vector<std::string> texts;
    // The list keeps earlier toasts, so calling this twice also reveals a repeat: it would add an
    // entry.
    for (auto& toast : t.world->toasts().shown()) {
      EXPECT_TRUE(toast.isLong) << toast.text;
      texts.push_back(toast.text);
    }
    return texts;
  }
  TestWorld t;
};

struct NoticeCase {
  const char* name;
  std::vector<StoreNotice> raised;  // before one frame
  std::vector<std::string> shown;
};

// In the first case seven notices are raised and five shown: CannotSaveNow and SavedAgain cancel
// out within the frame, and the rest keep their order. The last case shows that SavedAgain is
// dropped only as half of that pair.
const NoticeCase kNoticeCases[] = {
    {"EachInItsWords",
     {StoreNotice::StartedAfresh, StoreNotice::KeptAside, StoreNotice::CannotSave, StoreNotice::OpenElsewhere,
      StoreNotice::CannotSaveNow, StoreNotice::SavedAgain, StoreNotice::SessionOnly},
     // Saved again before the player heard it failed: neither is news.
     {"started afresh", "kept aside", "cannot save", "open elsewhere", "session only"}},
    {"OnceThoughRaisedTwice", {StoreNotice::SessionOnly, StoreNotice::SessionOnly}, {"session only"}},
    {"FailingThenSavedAgainInOneFrameSaysNothing", {StoreNotice::CannotSaveNow, StoreNotice::SavedAgain}, {}},
    {"SavedAgainOnItsOwn", {StoreNotice::SavedAgain}, {"saved again"}},
};

class ProgressNoticeTest : public ::testing::TestWithParam<NoticeCase> {};
INSTANTIATE_TEST_SUITE_P(Cases, ProgressNoticeTest, ::testing::ValuesIn(kNoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ProgressNoticeTest, ShowsEachNoticeOnceAsALongToast) {
  NoticeWorld w;
  // No frame runs between the raises, so the next one meets them all together, which the
  // cancelling cases depend on.
  for (StoreNotice notice : GetParam().raised) w.t.world->store().notices().Raise(notice);
  w.t.Frames(3);
  EXPECT_EQ(w.Shown(), GetParam().shown);
  w.t.Frames(3);
  EXPECT_EQ(w.Shown(), GetParam().shown) << "shown again";
}

TEST(ProgressNotice, ANoticeRaisedAfterASceneLoadIsShownThere) {
  NoticeWorld w;
  // This scene has no ProgressNotice object, so the toast can only come from what outlived the
  // load of the first scene.
  w.t.Load(R"({ "name": "level", "objects": [ { "name": "Ground" } ] })");
  w.t.Frames(1);
  w.t.world->store().notices().Raise(StoreNotice::CannotSaveNow);
  w.t.Frames(2);
  EXPECT_EQ(w.Shown(), std::vector<std::string>{"cannot save now"});
}

// The store's own notices, as it opens and as its writes fail and work again.
struct OpeningCase {
  const char* name;
  // Runs before the store under test opens, on a folder that does not exist yet. A store opened
  // here must be closed again on return, as the temporary in the first case is, or the second
  // opening would find the file in use.
  std::function<void(const fs::path& dataDir)> make;
  std::vector<StoreNotice> raised;
};

const OpeningCase kOpeningCases[] = {
    {"AGoodStoreSaysNothing", [](const fs::path& d) { engine::OpenProgressStore(d, nullptr).store->SetInt("Cash", 1); },
     {}},
    {"ABrokenStoreStartsAfresh",
     [](const fs::path& d) {
       fs::create_directories(d);
       WriteBytes(d / "progress.db", std::string(4096, 'x'));
     },
     {StoreNotice::StartedAfresh}},
    {"AStoreThatIsAFolderCannotBeSaved", [](const fs::path& d) { fs::create_directories(d / "progress.db"); },
     {StoreNotice::CannotSave}},
};

class StoreNoticeTest : public StoreTest, public ::testing::WithParamInterface<OpeningCase> {};
INSTANTIATE_TEST_SUITE_P(Opening, StoreNoticeTest, ::testing::ValuesIn(kOpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StoreNoticeTest, TheStoreRaisesWhatThePlayerIsToBeTold) {
  GetParam().make(dir_.path() / "data");
  auto opening = engine::OpenProgressStore(dir_.path() / "data", &log_);
  EXPECT_EQ(opening.store->notices().Take(), GetParam().raised);
}

TEST_F(StoreTest, ASecondCopyOfTheGameTellsThePlayerTheOtherKeepsTheProgress) {
  // Stays open to the end of the test: its hold on the file is what leaves the second store in
  // memory.
  auto first = Open();
  first.store->SetInt("Cash", 1);
  auto second = Open();
  ASSERT_EQ(second.outcome, engine::StoreOpening::Outcome::InMemory);
  EXPECT_EQ(second.store->notices().Take(), std::vector<StoreNotice>{StoreNotice::OpenElsewhere});
}

TEST_F(StoreTest, AFullDiskIsToldOnceAndTheEndOfItOnce) {
  auto opening = Open();
  auto& store = AsSqlite(opening);
  store.SetInt("Cash", 1);
  {
    // Refuses file writes for the whole process until the block ends, so the write after it is the
    // first that can succeed.
    RefusedWrites diskFull;
    store.SetInt("Cash", 2);
    EXPECT_EQ(store.notices().Take(), std::vector<StoreNotice>{StoreNotice::CannotSaveNow});
    // Another failed write and a failed retry: neither may queue the notice again.
    store.SetInt("Cash", 3);
    store.RetryPending();
    EXPECT_TRUE(store.notices().Take().empty()) << "told again while still failing";
  }
  store.SetInt("Cash", 4);
  EXPECT_EQ(store.notices().Take(), std::vector<StoreNotice>{StoreNotice::SavedAgain});
}

}  // namespace
}  // namespace storetest
