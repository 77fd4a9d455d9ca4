// The write log of a store that saves on its own thread, read against the
// store file's last write number: only an unbroken run of whole records
// numbered after it counts, whatever a power cut, a torn write or a stale
// tail left; a store opened on it plays that run over its file and goes on
// numbering from there.

#include <functional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/StoreWriteLog.h"

namespace storetest {
namespace {

using engine::LoggedWrite;
using engine::StoreWriteLog;

LoggedWrite Numbered(uint64_t number) { return {number, {{"Cash", int32_t(number * 1000)}, {"Last", int32_t(number)}}}; }

struct LogCase {
  const char* name;
  std::vector<uint64_t> appended;                 // the records, in the order they went in
  std::function<void(std::string& bytes)> harm;  // what happens to the file afterwards
  uint64_t fileHolds;                             // the store file's last write number
  std::vector<uint64_t> counted;                  // what ReadAfter must find
};

size_t RecordBytes() {
  ScratchDir scratch("truckgame-log");
  fs::path store = scratch.path() / "progress.db";
  StoreWriteLog(store, {}).Append(Numbered(1));
  return size_t(fs::file_size(store.string() + "-writes"));
}

const LogCase kLogCases[] = {
    {"AnUnbrokenRun", {3, 4, 5}, nullptr, 2, {3, 4, 5}},
    {"RecordsTheFileHoldsAreSkipped", {1, 2, 3}, nullptr, 2, {3}},
    {"AFileThatHoldsThemAll", {1, 2, 3}, nullptr, 3, {}},
    {"AGapEndsTheRun", {3, 4, 6, 7}, nullptr, 2, {3, 4}},
    {"ARunThatDoesNotStartRightAfterTheFile", {5, 6}, nullptr, 2, {}},
    {"AStaleRecordAfterTheRun", {3, 4, 2}, nullptr, 2, {3, 4}},
    {"ATornLastRecord", {3, 4}, [](std::string& b) { b.pop_back(); }, 2, {3}},
    {"AByteChangedInTheMiddle", {3, 4, 5},
     [](std::string& b) { b[RecordBytes() + RecordBytes() / 2] ^= 0x20; }, 2, {3}},
    {"ZerosWhereASectorNeverArrived", {3, 4, 5},
     [](std::string& b) { std::fill(b.begin() + std::ptrdiff_t(RecordBytes()), b.begin() + std::ptrdiff_t(2 * RecordBytes()), '\0'); },
     2, {3}},
    {"ALengthThatRunsPastTheEnd", {3}, [](std::string& b) { b[1] = '\x7f'; }, 2, {}},
    {"NothingButGarbage", {}, [](std::string& b) { b = std::string(300, 'x'); }, 0, {}},
    {"NoLog", {}, nullptr, 0, {}},
};

class WriteLogTest : public StoreTest, public ::testing::WithParamInterface<LogCase> {};
INSTANTIATE_TEST_SUITE_P(Logs, WriteLogTest, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WriteLogTest, OnlyAnUnbrokenRunAfterTheFilesLastWriteCounts) {
  const LogCase& c = GetParam();
  const fs::path log = File().string() + "-writes";
  {
    StoreWriteLog writer(File(), {});
    for (uint64_t number : c.appended) ASSERT_FALSE(writer.Append(Numbered(number)));
  }
  if (c.harm) {
    std::string bytes = fs::exists(log) ? ReadBytes(log) : std::string();
    c.harm(bytes);
    WriteBytes(log, bytes);
  }
  engine::LogContents found = StoreWriteLog::ReadAfter(File(), {}, c.fileHolds);
  std::vector<uint64_t> numbers;
  for (const LoggedWrite& write : found.writes) {
    numbers.push_back(write.number);
    EXPECT_EQ(write.values, Numbered(write.number).values) << "write " << write.number;
  }
  EXPECT_EQ(numbers, c.counted);

  // What comes next goes right after what counted, so that it counts too,
  // and nothing of what lay beyond is ever read with it.
  uint64_t next = c.counted.empty() ? c.fileHolds + 1 : c.counted.back() + 1;
  {
    StoreWriteLog writer(File(), {}, found);
    writer.CutTail();
    ASSERT_FALSE(writer.Append(Numbered(next)));
  }
  std::vector<uint64_t> after;
  for (const LoggedWrite& write : StoreWriteLog::ReadAfter(File(), {}, c.fileHolds).writes)
    after.push_back(write.number);
  std::vector<uint64_t> expected = c.counted;
  expected.push_back(next);
  EXPECT_EQ(after, expected);
}

// What a game killed before its thread saved its last writes leaves: the log
// holds them, and the next launch plays them over the file, saves them into
// it and clears the log, whichever way it saves.
class ReplayTest : public EachSaving {};
INSTANTIATE_TEST_SUITE_P(Both, ReplayTest, ::testing::ValuesIn(kSavings), SavingName);

TEST_P(ReplayTest, TheNextLaunchSavesWhatTheLogHeldAndGoesOnNumberingFromIt) {
  {
    auto opening = Open();
    opening.store->SetInt("Cash", 500);
  }
  ASSERT_EQ(StoreWriteLog::ReadAfter(File(), {}, 0).writes.size(), 0u) << "a clean close leaves nothing in the log";
  // Writes 2 and 3, as a killed thread leaves them: in the log only.
  StoreWriteLog(File(), {}).Append({2, {{"Cash", 1500}, {"Bus", 2}}});
  StoreWriteLog(File(), {}, StoreWriteLog::ReadAfter(File(), {}, 1)).Append({3, {{"Cash", 2500}}});
  {
    auto opening = Open();
    EXPECT_TRUE(opening.report.empty());
    EXPECT_EQ(opening.store->GetInt("Cash"), 2500);
    EXPECT_EQ(opening.store->GetInt("Bus"), 2);
    Settle(*opening.store);
    EXPECT_EQ(FileRows(File()), (std::map<std::string, int64_t>{{"Cash", 2500}, {"Bus", 2}}));
    EXPECT_EQ(fs::file_size(File().string() + "-writes"), 0u);
    opening.store->SetInt("Cash", 3000);
  }
  // The write after them was numbered after them: an old record played
  // again would have lost it.
  StoreWriteLog(File(), {}).Append({3, {{"Cash", 2500}}});
  EXPECT_EQ(Open().store->GetInt("Cash"), 3000);
}

// A power cut that damaged a record of the log: what follows it is never
// played, and it is gone before anything is added, so that no later write,
// numbered as one of those after it, is ever read with them.
TEST_P(ReplayTest, WritesAfterADamagedRecordAreCutOffBeforeAnythingIsAdded) {
  Open().store->SetInt("Cash", 500);  // write 1, in the file
  const fs::path log = File().string() + "-writes";
  {
    StoreWriteLog writer(File(), {});
    writer.Append({2, {{"Cash", 1500}}});
    writer.Append({3, {{"Park_Bus3", 1}}});
  }
  std::string bytes = ReadBytes(log);
  bytes[8] ^= 0x20;  // inside write 2
  WriteBytes(log, bytes);
  {
    auto opening = Open();
    EXPECT_EQ(fs::file_size(log), 0u) << "the damaged record and what follows it are still there";
    EXPECT_EQ(opening.store->GetInt("Cash"), 500);
    EXPECT_FALSE(opening.store->HasKey("Park_Bus3"));
    opening.store->SetInt("Mode", 3);  // write 2 now
  }
  auto reopened = Open();
  EXPECT_EQ(reopened.store->GetInt("Mode"), 3);
  EXPECT_FALSE(reopened.store->HasKey("Park_Bus3")) << "the old write 3 was played after the new write 2";
}

}  // namespace
}  // namespace storetest
