// A full disk: writes that find no room stay in memory and are reported once;
// they are all saved as soon as there is room again, whether the game notices
// at its next write or at a scene load, and, once the store has closed, until
// the process ends. What never finds room is counted and named.
//
// The disk is one in memory (MemoryDisk) that can be filled at will, so these
// run the same as root or not; the tests of the closing store fill a real disk
// for their own process (a file size limit), since what they check is on disk
// after that process has gone.

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/ChildProcess.h"
#include "support/MemoryDisk.h"
#include "StoreTestSupport.h"
#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "support/ShippedScenes.h"

namespace storetest {
namespace {

using testsupport::MemoryDisk;

using Values = std::map<std::string, int32_t, std::less<>>;

std::string Report(const std::string& text) { return "progress store: " + text; }

// The game's world on a store kept on a disk in memory, with a scene to load.
class FullDiskTest : public StoreTest {
 protected:
  explicit FullDiskTest(engine::StoreSaving saving = engine::StoreSaving::InTheWrite) {
    app::StandInServices services;
    services.services.store =
        engine::OpenProgressStore(dir_.path(), services.services.log.get(), engine::StoreSettings{disk_.vfs(), saving})
            .store;
    world_ = std::make_unique<engine::World>(std::move(services.services),
                                             testing_support::BuildListOf(fs::path(TRUCK_TEST_DIR) / "store" / "scenes"));
  }

  engine::SqliteStore& store() { return dynamic_cast<engine::SqliteStore&>(world_->store()); }
  const engine::DebugLog& log() { return world_->log(); }
  // Full from the next write on (a store's thread has saved what it had).
  void Fill() {
    store().Settle();
    disk_.SetCapacity(disk_.used());
  }
  void MakeRoom() { disk_.SetCapacity(std::nullopt); }
  std::string Quoted() { return engine::QuotedForReport(File().string()); }

  // What the disk holds, read by a store of its own after the game's has closed.
  Values Reopened() {
    world_.reset();
    auto opening = engine::OpenProgressStore(dir_.path(), nullptr, disk_.vfs());
    return AsSqlite(opening).values();
  }

  MemoryDisk disk_{"truckgame-full-disk"};
  std::unique_ptr<engine::World> world_;
};

struct Noticing {
  const char* name;
  std::function<void(engine::World&)> act;  // what the game does once there is room
  Values alsoWritten;                       // what that adds
};

const Noticing kNoticing[] = {
    {"AtTheNextWrite", [](engine::World& w) { w.store().SetInt("Sound", 1); }, {{"Sound", 1}}},
    {"AtASceneLoad", [](engine::World& w) { ASSERT_TRUE(w.scenes().LoadNow(0)); }, {}},
};

class RoomAgainTest : public FullDiskTest,
                      public ::testing::WithParamInterface<std::tuple<Noticing, engine::StoreSaving>> {
 protected:
  RoomAgainTest() : FullDiskTest(std::get<1>(GetParam())) {}
  const Noticing& noticing() const { return std::get<0>(GetParam()); }
};

// As a player met it: a run of 300 writes on a full disk, most of them lost at
// the exit with nothing said.
TEST_P(RoomAgainTest, ThreeHundredWritesOnAFullDiskAreReportedOnceKeptAndAllSavedOnceThereIsRoom) {
  store().SetInt("Cash", 1000);
  Fill();
  Values expected = {{"Cash", 1000}};
  for (int i = 0; i < 300; ++i) {
    std::string key = "Key" + std::to_string(i % 40);
    store().SetInt(key, i);
    expected[key] = i;
  }
  store().SetInt("Cash", 4000);
  expected["Cash"] = 4000;
  EXPECT_EQ(store().values(), expected);
  EXPECT_EQ(store().unsaved().size(), 41u);
  ASSERT_EQ(CountLinesContaining(log(), "progress store:"), 1u);
  EXPECT_TRUE(log().Contains(Report("could not save \"Key0\" to " + Quoted() +
                                    " (database or disk is full); the value is kept in memory for this run and saving"
                                    " is tried again with every later write")));

  store().RetryPending();  // still no room: nothing more to say
  world_->scenes().LoadNow(0);
  EXPECT_EQ(store().unsaved().size(), 41u);
  EXPECT_EQ(CountLinesContaining(log(), "progress store:"), 1u);

  MakeRoom();
  noticing().act(*world_);
  EXPECT_TRUE(store().unsaved().empty());
  EXPECT_TRUE(log().Contains(Report(Quoted() + " takes writes again: the 41 values that waited are saved")));
  EXPECT_EQ(CountLinesContaining(log(), "progress store:"), 2u);

  // Full once more: said again, since the player was told it was over.
  Fill();
  store().SetInt("Bus", 3);
  EXPECT_EQ(CountLinesContaining(log(), "could not save \"Bus\""), 1u);
  MakeRoom();
  store().RetryPending();
  expected.insert(noticing().alsoWritten.begin(), noticing().alsoWritten.end());
  expected["Bus"] = 3;
  EXPECT_EQ(Reopened(), expected);
}

INSTANTIATE_TEST_SUITE_P(Noticed, RoomAgainTest,
                         ::testing::Combine(::testing::ValuesIn(kNoticing), ::testing::ValuesIn(kSavings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  SavingName({std::get<1>(info.param), info.index});
                         });

class EmptyRetryTest : public FullDiskTest, public ::testing::WithParamInterface<engine::StoreSaving> {
 protected:
  EmptyRetryTest() : FullDiskTest(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Both, EmptyRetryTest, ::testing::ValuesIn(kSavings), SavingName);

TEST_P(EmptyRetryTest, CostsNoWrite) {
  store().SetInt("Cash", 5);
  store().Settle();
  size_t changes = disk_.changes();
  store().RetryPending();
  world_->scenes().LoadNow(0);
  store().Settle();
  EXPECT_EQ(disk_.changes(), changes);
}

// --- the store closes with values unsaved ----------------------------------------

// The child's stderr once `line` has come (it is then killed, as a phone ends
// a game); with no line, once the child has exited and its exit handlers ran.
testsupport::EnoughSaid Until(const std::string& line) {
  if (line.empty()) return {};
  return [line](const std::string& text) { return text.find(line + "\n") != std::string::npos; };
}

enum class Room { BeforeTheExit, Never, WhileTheGameLingers };

struct ClosingCase {
  const char* name;
  Room room;
  const char* lastLine;  // after "could not save 3 values ... before closing it"
  bool saved;
};

const ClosingCase kClosingCases[] = {
    {"RoomBeforeTheExit", Room::BeforeTheExit, "takes writes again", true},
    {"NoRoomAtAll", Room::Never, "before the game ended", false},
    {"RoomWhileTheGameLingersUntilItIsKilled", Room::WhileTheGameLingers, "takes writes again", true},
};

class ClosingWithUnsavedValuesTest
    : public StoreTest,
      public ::testing::WithParamInterface<std::tuple<ClosingCase, engine::StoreSaving>> {
 protected:
  ClosingWithUnsavedValuesTest() { settings_.saving = std::get<1>(GetParam()); }
};

TEST_P(ClosingWithUnsavedValuesTest, SaysHowManyAndKeepsTryingUntilTheProcessEnds) {
  const ClosingCase& c = std::get<0>(GetParam());
  const std::string file = engine::QuotedForReport(File().string());
  const std::string saved = Report(file + " takes writes again: the 3 values that waited are saved");
  const std::vector<std::string> err = testsupport::StderrOfChild(
      [&] {
        auto opening = Open();
        opening.store->SetInt("Cash", 1000);
        Settle(*opening.store);
        // Until the child ends, unless room is made: its exit handlers run before it goes.
        static std::optional<RefusedWrites> diskFull;
        diskFull.emplace();
        opening.store->SetInt("Cash", 3000);
        opening.store->SetInt("Mode", 4);
        opening.store->SetInt("Bus2", 1);
        opening.store.reset();  // the game closes its store
        if (c.room != Room::Never) diskFull.reset();
      },
      Until(c.room == Room::WhileTheGameLingers ? saved : ""));

  ASSERT_EQ(err.size(), 3u) << ::testing::PrintToString(err);
  EXPECT_EQ(err[0].rfind(Report("could not save \"Cash\" to " + file + " ("), 0), 0u) << err[0];
  const std::string counted = Report("could not save 3 values to " + file + " ");
  EXPECT_EQ(err[1].rfind(counted + "before closing it (", 0), 0u) << err[1];
  EXPECT_NE(err[1].find("): \"Bus2\", \"Cash\", \"Mode\"; saving is tried again until the game ends"),
            std::string::npos)
      << err[1];
  if (c.saved) {
    EXPECT_EQ(err[2], saved);
  } else {
    EXPECT_EQ(err[2].rfind(counted + "before the game ended (", 0), 0u) << err[2];
    EXPECT_NE(err[2].find("): \"Bus2\", \"Cash\", \"Mode\"; they are lost"), std::string::npos) << err[2];
  }

  auto reopened = Open();
  ASSERT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened);
  Values expected = c.saved ? Values{{"Cash", 3000}, {"Mode", 4}, {"Bus2", 1}} : Values{{"Cash", 1000}};
  EXPECT_EQ(AsSqlite(reopened).values(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingWithUnsavedValuesTest,
                         ::testing::Combine(::testing::ValuesIn(kClosingCases), ::testing::ValuesIn(kSavings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  SavingName({std::get<1>(info.param), info.index});
                         });

}  // namespace
}  // namespace storetest
