// Crash safety of the progress store, tested the way a phone ends the game:
// the headless game plays a write-heavy script on a fresh data folder and is
// killed with SIGKILL at a seeded moment. After every kill the store must open
// as the game opens it (no report, nothing kept aside), pass SQLite's
// integrity check, and hold every write that the transcript had printed as
// done. More than that: every write is a transaction of its own, so the file
// must hold exactly the state after some whole number of the script's writes,
// in order, however many were printed.
//
// The kill moments, seeded: when the transcript read so far reaches a chosen
// byte (the game is then somewhere in the writes after it: the pipe is kept
// small, so the game is never far ahead of the reader), the moment a store file
// (progress.db, its log or its index) appears in the data folder, or when the
// transcript's last line has come (the game is closing its store).
//
// The test command runs 100 kills (a few seconds). By hand, with more:
//   TRUCK_CRASH_TRIALS=2000 TRUCK_CRASH_SEED=7 build/release/tests/test_crash --gtest_filter='CrashSafety.*'
// TRUCK_CRASH_SEED (default 1) chooses the script's values and the kill
// moments; a failure names its seed and trial.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CrashSupport.h"
#include "platform/store/OpenProgressStore.h"
#include "support/Truckgame.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchDir;
using Values = std::map<std::string, int64_t>;

// --- settings ------------------------------------------------------------------

constexpr const char* kUsage =
    "TRUCK_CRASH_TRIALS=N (default 100) and TRUCK_CRASH_SEED=S (default 1) choose the number of kills and their "
    "moments, e.g. TRUCK_CRASH_TRIALS=2000 TRUCK_CRASH_SEED=7 test_crash --gtest_filter='CrashSafety.*'";

// The value of `name`, or `fallback` when unset; nothing when it is not a
// whole number from `low` to `high`.
std::optional<uint64_t> Setting(const char* name, uint64_t fallback, uint64_t low, uint64_t high) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  uint64_t value = 0;
  const char* end = text + std::strlen(text);
  auto [at, error] = std::from_chars(text, end, value);
  if (error != std::errc() || at != end || value < low || value > high) return std::nullopt;
  return value;
}

// --- the script ----------------------------------------------------------------

struct Write {
  std::string key;
  int64_t value;
  friend bool operator==(const Write&, const Write&) = default;
};

constexpr int kWrites = 2000;

// Writes of random values to a few keys, with frames between them and now and
// then a tap that changes the scene, so that the game runs as the store works.
std::string WriteHeavyScript(std::mt19937_64& random) {
  const std::vector<std::string> keys = {"Cash", "Bus", "Mode", "Sound", "Slot00", "Slot01", "Slot02", "Slot03",
                                         "Slot04", "Slot05", "Slot06", "Slot07", "Slot08", "Slot09", "Slot10"};
  std::uniform_int_distribution<int64_t> value(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
  std::uniform_int_distribution<int> roll(0, 99);
  std::string script = "# written by CrashSafetyTest\n";
  for (int i = 0; i < kWrites; ++i) {
    script += "set " + keys[key(random)] + " " + std::to_string(value(random)) + "\n";
    if (roll(random) < 8) script += "frames 1\n";
    if (roll(random) < 1) script += "tap Load\nframes 1\n";
  }
  return script;
}

// The store writes among the complete lines of `transcript`.
std::vector<Write> PrintedWrites(const std::string& transcript) {
  std::vector<Write> writes;
  size_t end = transcript.rfind('\n');
  if (end == std::string::npos) return writes;
  for (const std::string& line : testsupport::SplitLines(transcript.substr(0, end + 1))) {
    size_t at = line.find("] store ");
    size_t equals = line.rfind(" = ");
    if (at == std::string::npos || equals == std::string::npos || equals < at) continue;
    writes.push_back({line.substr(at + 8, equals - at - 8), std::stoll(line.substr(equals + 3))});
  }
  return writes;
}

// --- the game, killed ----------------------------------------------------------

enum class KillAt { TranscriptByte, StoreFileCreated, LastLine };

struct KillMoment {
  KillAt at;
  size_t byte = 0;     // TranscriptByte: kill once this many bytes were read
  int createdFile = 0;  // StoreFileCreated: kill at the n-th store file made (1-based)

  std::string Describe() const {
    switch (at) {
      case KillAt::TranscriptByte: return "at transcript byte " + std::to_string(byte);
      case KillAt::StoreFileCreated: return "at the creation of store file " + std::to_string(createdFile);
      case KillAt::LastLine: return "at the transcript's last line";
    }
    return "";
  }
};

struct Ending {
  std::string transcript;  // every byte the game wrote before it ended
  bool killed = false;     // by us, with SIGKILL; else it exited
  int exitStatus = -1;     // when it exited
  std::string problem;     // anything else (empty when none)
};

class KilledGame {
 public:
  KilledGame(const fs::path& script, const fs::path& dataDir, const fs::path& errFile)
      : script_(script), dataDir_(dataDir), errFile_(errFile) {}

  Ending Play(std::optional<KillMoment> moment) {
    Ending ending;
    int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    bool watching = watch >= 0 && inotify_add_watch(watch, dataDir_.c_str(), IN_CREATE) >= 0;
    if (!watching) {
      if (watch >= 0) close(watch);
      return Fail(ending, "inotify failed");
    }
    // The smallest pipe: the game blocks as soon as it is a page ahead of us.
    testsupport::TruckgameProcess game({"--headless", "--scenes", crash_tests::kScenes.string(), "--data-dir",
                                        dataDir_.string(), "--script", script_.string()},
                                       {errFile_, {}, 4096});
    if (game.started()) Read(game, watch, moment, ending);
    close(watch);
    if (!game.started()) return Fail(ending, "could not start truckgame");
    testsupport::TruckgameProcess::End end = game.Wait();
    if (end.signal == SIGKILL && killed_)
      ending.killed = true;
    else if (end.signal == 0)
      ending.exitStatus = end.status;
    else
      ending.problem = "truckgame ended with signal " + std::to_string(end.signal);
    return ending;
  }

 private:
  static Ending Fail(Ending& ending, std::string why) {
    ending.problem = std::move(why);
    return ending;
  }

  void Kill(testsupport::TruckgameProcess& game) {
    if (!killed_) game.Kill();
    killed_ = true;
  }

  // Reads the transcript to its end, killing the game at `moment`.
  void Read(testsupport::TruckgameProcess& game, int watch, const std::optional<KillMoment>& moment, Ending& ending) {
    int out = game.out();
    int created = 0;
    for (;;) {
      pollfd fds[2] = {{out, POLLIN, 0}, {watch, POLLIN, 0}};
      // Only a safety net for a game that hangs; no verdict rests on it.
      if (poll(fds, 2, 60000) == 0) {
        Kill(game);
        ending.problem = "truckgame made no progress for a minute";
      }
      if (fds[1].revents & POLLIN) created += StoreFilesCreated(watch);
      if (moment && moment->at == KillAt::StoreFileCreated && created >= moment->createdFile) Kill(game);
      if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
      char buffer[8192];
      ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) return;
      ending.transcript.append(buffer, size_t(n));
      if (moment && moment->at == KillAt::TranscriptByte && ending.transcript.size() >= moment->byte) Kill(game);
      if (moment && moment->at == KillAt::LastLine && ending.transcript.find("] end\n") != std::string::npos)
        Kill(game);
    }
  }

  static int StoreFilesCreated(int watch) {
    alignas(inotify_event) char buffer[4096];
    int created = 0;
    ssize_t n;
    while ((n = read(watch, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len && std::string(event->name).starts_with(engine::kProgressFileName)) ++created;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return created;
  }

  fs::path script_, dataDir_, errFile_;
  bool killed_ = false;
};

// --- the store after the kill ----------------------------------------------------

struct FileState {
  bool exists = false;
  std::string integrity;  // "ok" when SQLite finds nothing wrong
  Values rows;
};

// Looks at the file as it was left, with a connection that neither folds the
// log into the file when it closes nor otherwise writes to it.
FileState Inspect(const fs::path& file) {
  FileState state;
  state.exists = fs::exists(file);
  if (!state.exists) return state;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto rows = [](void* out, int, char** values, char**) {
      auto& state = *static_cast<FileState*>(out);
      if (state.integrity.empty()) state.integrity = values[0] ? values[0] : "NULL";
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA integrity_check", rows, &state, &error) != SQLITE_OK)
      state.integrity = error ? error : "integrity check failed to run";
    sqlite3_free(error);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &select, nullptr) == SQLITE_OK)
      while (sqlite3_step(select) == SQLITE_ROW)
        state.rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int64(select, 1);
    sqlite3_finalize(select);
  } else {
    state.integrity = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return state;
}

std::string Show(const Values& values) {
  std::string text;
  for (auto& [key, value] : values) text += (text.empty() ? "" : ", ") + key + " = " + std::to_string(value);
  return "{" + text + "}";
}

// Whether `rows` is the state after the first k of `writes` for some k at or
// past `printed`; on failure, what differs from the state at `printed`.
std::optional<std::string> CheckPrefixState(const Values& rows, const std::vector<Write>& writes, size_t printed) {
  Values state;
  std::optional<Values> atPrinted;
  for (size_t k = 0; k <= writes.size(); ++k) {
    if (k == printed) atPrinted = state;
    if (k >= printed && state == rows) return std::nullopt;
    if (k < writes.size()) state[writes[k].key] = writes[k].value;
  }
  std::string diff;
  for (auto& [key, value] : *atPrinted) {
    auto it = rows.find(key);
    if (it == rows.end() || it->second != value)
      diff += " " + key + ": printed " + std::to_string(value) +
              (it == rows.end() ? ", missing" : ", file has " + std::to_string(it->second)) + ";";
  }
  return "the file is the state after no whole number of writes from the " + std::to_string(printed) +
         " printed on;" + diff + " file: " + Show(rows);
}

// --- the test --------------------------------------------------------------------

struct Tally {
  int killed = 0, killedAfterWrites = 0, killedWhileCreating = 0, finished = 0;
};

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    auto trials = Setting("TRUCK_CRASH_TRIALS", 100, 1, 1000000);
    auto seed = Setting("TRUCK_CRASH_SEED", 1, 0, UINT64_MAX);
    ASSERT_TRUE(trials && seed) << "bad setting; " << kUsage;
    trials_ = int(*trials);
    seed_ = *seed;
    std::cout << "crash safety: " << trials_ << " kills, seed " << seed_ << " (" << kUsage << ")\n";
    std::mt19937_64 random(seed_);
    script_ = dir_.File("writes.play", WriteHeavyScript(random));
  }

  // A run to the end: the writes every killed run is a beginning of.
  void PlayToTheEnd() {
    fs::path data = dir_.path() / "reference";
    fs::create_directories(data);
    Ending ending = KilledGame(script_, data, dir_.path() / "reference.err").Play(std::nullopt);
    ASSERT_EQ(ending.problem, "");
    ASSERT_EQ(ending.exitStatus, 0) << testsupport::ReadFile(dir_.path() / "reference.err");
    reference_ = PrintedWrites(ending.transcript);
    ASSERT_GE(reference_.size(), size_t(kWrites));
    referenceBytes_ = ending.transcript.size();
    FileState file = Inspect(data / engine::kProgressFileName);
    ASSERT_EQ(file.integrity, "ok");
    ASSERT_EQ(CheckPrefixState(file.rows, reference_, reference_.size()), std::nullopt);
  }

  KillMoment Moment(std::mt19937_64& random) const {
    int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 10) return {KillAt::StoreFileCreated, 0, std::uniform_int_distribution<int>(1, 3)(random)};
    if (kind < 15) return {KillAt::LastLine};
    return {KillAt::TranscriptByte, std::uniform_int_distribution<size_t>(1, referenceBytes_)(random)};
  }

  // One kill; the failure, if any, says when it came and what was wrong.
  std::optional<std::string> Trial(int trial, Tally& tally) {
    std::mt19937_64 random(seed_ * 1000003 + uint64_t(trial));
    KillMoment moment = Moment(random);
    fs::path data = dir_.path() / ("trial-" + std::to_string(trial));
    fs::create_directories(data);
    auto failure = KillAndJudge(moment, data, tally);
    std::error_code ec;
    fs::remove_all(data, ec);
    if (failure) return "killed " + moment.Describe() + ": " + *failure;
    return std::nullopt;
  }

  std::optional<std::string> KillAndJudge(const KillMoment& moment, const fs::path& data, Tally& tally) {
    fs::path err = dir_.path() / "trial.err";
    Ending ending = KilledGame(script_, data, err).Play(moment);
    if (!ending.problem.empty()) return ending.problem;
    if (!ending.killed && ending.exitStatus != 0)
      return "truckgame exited with " + std::to_string(ending.exitStatus) + ": " + testsupport::ReadFile(err);
    std::vector<Write> printed = PrintedWrites(ending.transcript);
    if (printed.size() > reference_.size() || !std::equal(printed.begin(), printed.end(), reference_.begin()))
      return "the transcript's writes are not those of the run to the end";

    FileState file = Inspect(data / engine::kProgressFileName);
    if (!file.exists && !printed.empty()) return "no store file, though " + std::to_string(printed.size()) + " writes were printed";
    if (file.exists && file.integrity != "ok") return "integrity check: " + file.integrity;
    if (auto wrong = CheckPrefixState(file.rows, reference_, printed.size())) return wrong;

    engine::StoreOpening opening = engine::OpenProgressStore(data, nullptr);
    if (opening.outcome != engine::StoreOpening::Outcome::Opened || !opening.report.empty())
      return "the game did not open the store as it was: " + (opening.report.empty() ? "" : opening.report[0]);
    for (auto& [key, value] : file.rows)
      if (opening.store->GetInt(key) != value) return "the game reads " + key + " differently from the file";

    tally.killed += ending.killed;
    tally.finished += !ending.killed;
    tally.killedAfterWrites += ending.killed && !printed.empty();
    tally.killedWhileCreating += ending.killed && moment.at == KillAt::StoreFileCreated;
    return std::nullopt;
  }

  ScratchDir dir_;
  int trials_ = 0;
  uint64_t seed_ = 0;
  fs::path script_;
  std::vector<Write> reference_;
  size_t referenceBytes_ = 0;
};

TEST_F(CrashSafety, EveryPrintedWriteSurvivesSigkillAtSeededMoments) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  Tally tally;
  for (int trial = 0; trial < trials_; ++trial) {
    if (auto failure = Trial(trial, tally)) {
      ADD_FAILURE() << "trial " << trial << " of seed " << seed_ << ", " << *failure
                    << "\n(replay: TRUCK_CRASH_SEED=" << seed_ << " TRUCK_CRASH_TRIALS=" << trial + 1 << ")";
      break;
    }
  }
  std::cout << "crash safety: " << tally.killed << " killed (" << tally.killedAfterWrites << " after printed writes, "
            << tally.killedWhileCreating << " as a store file was made), " << tally.finished << " finished first\n";
  if (HasFailure()) return;
  // Most kills must land while the game runs, or the test proves nothing.
  EXPECT_GE(tally.killed * 10, trials_ * 8);
  EXPECT_GE(tally.killedAfterWrites * 10, trials_ * 6);
}

}  // namespace
