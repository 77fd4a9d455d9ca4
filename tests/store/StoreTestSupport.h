#pragma once
// Shared pieces of the progress store tests: a fresh scratch folder per test,
// raw access to store files (to check what is really on disk), and a way to make
// file permissions bite even when the tests run as root.

#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Services.h"
#include "platform/store/OpenProgressStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreReporter.h"
#include "support/ScratchDir.h"

namespace storetest {

namespace fs = std::filesystem;

using testsupport::ScratchDir;

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a store file with a connection of the test's own.
inline void ExecSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("sql failed: " + message);
}

// Every row of the progress table as the file holds it, read past the store.
// A running store keeps its file locked, so this reads a copy of the file and
// its log as they are on disk at this moment: what a game killed now leaves.
inline std::map<std::string, int64_t> FileRows(const fs::path& file) {
  ScratchDir copyDir("truckgame-store");
  fs::path copy = copyDir.path() / file.filename();
  for (const char* suffix : {"", "-wal"}) {
    fs::path from = file.string() + suffix;
    std::error_code ec;
    if (fs::exists(from, ec)) fs::copy_file(from, copy.string() + suffix);
  }
  sqlite3* db = nullptr;
  std::map<std::string, int64_t> rows;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows[std::string(key, size_t(sqlite3_column_bytes(statement, 0)))] = sqlite3_column_int64(statement, 1);
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

// Runs a child process that opens the store in `dataDir`, writes `values` in
// order, tells the parent through a pipe that the last SetInt returned, and
// then waits to be killed: the files are left as a game killed in play leaves
// them, its last writes only in the log. Returns how the child ended (-1 when
// it never told).
inline int WriteAndGetKilled(const fs::path& dataDir, const std::vector<std::pair<std::string, int32_t>>& values,
                             const engine::StoreSettings& settings = {}) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    auto opening = engine::OpenProgressStore(dataDir, nullptr, settings);
    for (auto& [key, value] : values) opening.store->SetInt(key, value);
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char done = 0;
  bool told = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  if (child > 0) kill(child, SIGKILL);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return told ? status : -1;
}

inline size_t CountLinesContaining(const engine::DebugLog& log, const std::string& part) {
  size_t count = 0;
  for (auto& line : log.lines()) count += line.find(part) != std::string::npos;
  return count;
}

// Root reads and writes past file modes. While this lives, the calling thread
// gives up that override (it stays permitted and comes back afterwards), so a
// mode-000 file or a read-only folder refuses it as it refuses a player.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutPermissionOverride() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  // Whether a file of mode 000 in `dir` is now really refused.
  static bool PermissionsBite(const fs::path& dir) {
    fs::path probe = dir / "permission-probe";
    WriteBytes(probe, "x");
    fs::permissions(probe, fs::perms::none);
    bool refused;
    {
      WithoutPermissionOverride lowered;
      refused = !std::ifstream(probe).is_open();
    }
    fs::remove(probe);
    return refused;
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

// Makes every write of this process past the first byte of a file fail, as a
// full disk does, until it goes out of scope.
class RefusedWrites {
 public:
  RefusedWrites() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit limit = saved_;
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~RefusedWrites() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

inline engine::SqliteStore& AsSqlite(const engine::StoreOpening& opening) {
  auto* store = dynamic_cast<engine::SqliteStore*>(opening.store.get());
  if (!store) throw std::runtime_error("not a file store");
  return *store;
}

// Waits until a store that saves on its own thread has saved what it was given.
inline void Settle(engine::ProgressStore& store) {
  if (auto* file = dynamic_cast<engine::SqliteStore*>(&store)) file->Settle();
}

// A fresh folder and debug log per test.
class StoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / engine::kProgressFileName; }
  engine::StoreOpening Open() { return engine::OpenProgressStore(dir_.path(), &log_, settings_); }
  void SkipUnlessPermissionsBite() {
    if (!WithoutPermissionOverride::PermissionsBite(dir_.path()))
      GTEST_SKIP() << "file permissions cannot be made to apply to this process";
  }

  ScratchDir dir_{"truckgame-store"};
  engine::DebugLog log_;
  engine::StoreSettings settings_;
};

// Both ways a store saves: in the write, and on a thread of its own.
inline constexpr engine::StoreSaving kSavings[] = {engine::StoreSaving::InTheWrite,
                                                   engine::StoreSaving::OnItsOwnThread};

inline std::string SavingName(const ::testing::TestParamInfo<engine::StoreSaving>& info) {
  return info.param == engine::StoreSaving::InTheWrite ? "SavedInTheWrite" : "SavedOnItsOwnThread";
}

// A StoreTest run for each way of saving (instantiate it with kSavings).
class EachSaving : public StoreTest, public ::testing::WithParamInterface<engine::StoreSaving> {
 protected:
  EachSaving() { settings_.saving = GetParam(); }
};

}  // namespace storetest
