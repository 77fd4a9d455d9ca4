// What one progress write costs: SetInt on the game's SQLite store, saving in
// the write or on its own thread, against the obvious alternative, a text
// file with every key rewritten and fsynced on each write. All keep a value
// once the call returns, even if the process is killed.
// Each runs in a fresh folder under the system's temp folder, holding as many
// keys as the game writes (48).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "platform/store/OpenProgressStore.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGameKeyCount = 48;

using bench::TempDir;

// For comparison only: the whole store as "key value" lines, written over the
// old file and fsynced on every write. (Not even safe against a power cut in
// the middle of a write; it only shows what a full rewrite plus fsync costs.)
class WholeFileStore : public engine::ProgressStore {
 public:
  explicit WholeFileStore(fs::path file) : file_(std::move(file)) {}

 protected:
  std::optional<int32_t> Read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  void Write(std::string_view key, int32_t value) override {
    values_.insert_or_assign(std::string(key), value);
    std::string text;
    for (auto& [k, v] : values_) text += k + " " + std::to_string(v) + "\n";
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + file_.string());
    bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced) throw std::runtime_error("cannot write " + file_.string());
  }

 private:
  fs::path file_;
  std::map<std::string, int32_t, std::less<>> values_;
};

void FillWithGameKeys(engine::ProgressStore& store) {
  for (int i = 0; i < kGameKeyCount; ++i) store.SetInt("Key" + std::to_string(i), i);
}

// A write that takes longer than this costs a 60 Hz frame visibly.
constexpr std::chrono::milliseconds kFrameBudget{2};

// slowest_us: the slowest single write of the run; over_2ms: how many writes
// took longer than a frame can spare. For a store that copies its log into
// its file while SetInt waits, those are the writes that did (a checkpoint,
// with its syncs).
void RunWrites(benchmark::State& state, engine::ProgressStore& store) {
  using Clock = std::chrono::steady_clock;
  FillWithGameKeys(store);
  int32_t cash = 0;
  Clock::duration slowest{};
  int64_t overBudget = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    store.SetInt("Cash", cash += 1000);
    auto took = Clock::now() - start;
    slowest = std::max(slowest, took);
    overBudget += took > kFrameBudget;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["slowest_us"] = std::chrono::duration<double, std::micro>(slowest).count();
  state.counters["over_2ms"] = double(overBudget);
}

void RunSqliteWrites(benchmark::State& state, engine::StoreSaving saving) {
  TempDir dir;
  auto opening = engine::OpenProgressStore(dir.path(), nullptr, engine::StoreSettings{{}, saving});
  if (opening.outcome != engine::StoreOpening::Outcome::Opened) {
    state.SkipWithError("the store did not open on disk");
    return;
  }
  RunWrites(state, *opening.store);
}

// Each write saved into the file before SetInt returns (headless play).
void BM_SqliteStoreSetInt(benchmark::State& state) { RunSqliteWrites(state, engine::StoreSaving::InTheWrite); }

// Each write put into the store's write log before SetInt returns, and saved
// into the file by the store's thread (the window and its frames).
void BM_SqliteStoreSetIntOnItsThread(benchmark::State& state) {
  RunSqliteWrites(state, engine::StoreSaving::OnItsOwnThread);
}

void BM_WholeFileFsyncSetInt(benchmark::State& state) {
  TempDir dir;
  WholeFileStore store(dir.path() / "progress.txt");
  RunWrites(state, store);
}

// The floor under any store: one write call of a log record's size at the end
// of a file, timed the same way. The writes of it over 2 ms are the
// machine's own pauses (another process on the core), not the disk's.
class FileAppend : public engine::ProgressStore {
 public:
  explicit FileAppend(const fs::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
  ~FileAppend() override { ::close(fd_); }

 protected:
  std::optional<int32_t> Read(std::string_view) const override { return std::nullopt; }
  void Write(std::string_view key, int32_t value) override {
    char record[44] = {};
    std::memcpy(record, key.data(), std::min(key.size(), sizeof record - sizeof value));
    std::memcpy(record + sizeof record - sizeof value, &value, sizeof value);
    if (::pwrite(fd_, record, sizeof record, end_) != ssize_t(sizeof record)) throw std::runtime_error("write failed");
    end_ += off_t(sizeof record);
  }

 private:
  int fd_;
  off_t end_ = 0;
};

void BM_FileAppendSetInt(benchmark::State& state) {
  TempDir dir;
  FileAppend store(dir.path() / "appended");
  RunWrites(state, store);
}

// Real time: a write mostly waits for the disk, which CPU time does not see.
BENCHMARK(BM_SqliteStoreSetInt)->UseRealTime();
BENCHMARK(BM_SqliteStoreSetIntOnItsThread)->UseRealTime();
BENCHMARK(BM_WholeFileFsyncSetInt)->UseRealTime();
BENCHMARK(BM_FileAppendSetInt)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
