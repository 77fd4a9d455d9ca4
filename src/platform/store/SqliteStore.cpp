#include "platform/store/SqliteStore.h"

#include "platform/store/SavesBeforeExit.h"
#include "platform/store/StoreSavingThread.h"
#include "platform/store/UnsavedValues.h"

namespace engine {

// How the store keeps a write before SetInt returns, and what is left of it
// when the store closes.
class SqliteStore::Saving {
 public:
  virtual ~Saving() = default;
  // Makes `values` (the write and the values that waited) survive a killed
  // process; on a failure none of them does.
  virtual Expected<void, StoreFailure> Keep(const StoreValues& values) = 0;
  virtual void TryAgain() {}
  virtual void Settle() {}
  virtual std::vector<std::string> TakeReports() { return {}; }
  virtual bool onItsOwnThread() const = 0;
  // The store closes: its writer, and the writes kept but not yet in the file.
  virtual StoreSavingThread::Left Close() = 0;
};

namespace {

StoreValues Together(const std::vector<LoggedWrite>& writes) {
  StoreValues values;
  for (const LoggedWrite& write : writes)
    for (auto& [key, value] : write.values) values.insert_or_assign(key, value);
  return values;
}

// Each write is a transaction of its own, committed before SetInt returns.
class SavingInTheWrite final : public SqliteStore::Saving {
 public:
  SavingInTheWrite(std::filesystem::path file, StoreVfs vfs, std::unique_ptr<StoreWriter> writer, uint64_t lastWrite,
                   LogContents logged)
      : file_(std::move(file)), vfs_(std::move(vfs)), writer_(std::move(writer)), lastWrite_(lastWrite),
        logged_(std::move(logged)) {}

  Expected<void, StoreFailure> Keep(const StoreValues& values) override {
    writer_->NumberSaves(lastWrite_ + 1);
    if (auto saved = writer_->Save(values); !saved) return saved;
    ++lastWrite_;
    // A write log that a run on its own thread left: once the file holds
    // what it held, it goes.
    if (!logged_.writes.empty() || logged_.end > 0) {
      StoreWriteLog(file_, vfs_, logged_).ClearUpTo(lastWrite_);
      logged_ = {};
    }
    return {};
  }
  bool onItsOwnThread() const override { return false; }
  StoreSavingThread::Left Close() override { return {std::move(writer_), {}, lastWrite_, std::nullopt}; }

 private:
  std::filesystem::path file_;
  StoreVfs vfs_;
  std::unique_ptr<StoreWriter> writer_;
  uint64_t lastWrite_;
  LogContents logged_;
};

// Each write goes into the write log before SetInt returns; the store's
// thread saves it into the file.
class SavingOnItsThread final : public SqliteStore::Saving {
 public:
  // Null when no thread can be had; `writer` then stays with the caller.
  static std::unique_ptr<SavingOnItsThread> Start(const std::filesystem::path& file, const StoreVfs& vfs,
                                                  std::unique_ptr<StoreWriter>& writer, uint64_t lastWrite,
                                                  LogContents logged) {
    std::unique_ptr<SavingOnItsThread> saving(new SavingOnItsThread(file, vfs, lastWrite, logged));
    saving->thread_ = StoreSavingThread::Start(file, writer, saving->log_);
    if (!saving->thread_) return nullptr;
    // What the log held that the file does not: the thread saves it first.
    for (LoggedWrite& write : logged.writes) saving->thread_->Take(std::move(write));
    return saving;
  }

  Expected<void, StoreFailure> Keep(const StoreValues& values) override {
    LoggedWrite write{lastWrite_ + 1, values};
    if (auto failure = log_.Append(write)) return UnexpectedOf<StoreFailure>(std::move(*failure));
    ++lastWrite_;
    thread_->Take(std::move(write));
    return {};
  }
  void TryAgain() override { thread_->TryAgain(); }
  void Settle() override { thread_->Settle(); }
  std::vector<std::string> TakeReports() override { return thread_->TakeReports(); }
  bool onItsOwnThread() const override { return true; }
  StoreSavingThread::Left Close() override {
    StoreSavingThread::Left left = thread_->Stop();
    left.lastWrite = lastWrite_;
    return left;
  }

 private:
  SavingOnItsThread(const std::filesystem::path& file, const StoreVfs& vfs, uint64_t lastWrite,
                    const LogContents& logged)
      : log_(file, vfs, logged), lastWrite_(lastWrite) {}

  StoreWriteLog log_;  // before the thread, which uses it to its end
  std::unique_ptr<StoreSavingThread> thread_;
  uint64_t lastWrite_;
};

}  // namespace

Expected<SqliteStore::Opened, StoreFailure> SqliteStore::Open(const std::filesystem::path& file,
                                                              StoreReporter reporter, const StoreSettings& settings) {
  StoreFile opened = OpenStoreFile(file, settings.vfs);
  if (opened.failure) return UnexpectedOf<StoreFailure>(*opened.failure);
  auto writer = StoreWriter::For(std::move(opened.db));
  if (!writer) return UnexpectedOf<StoreFailure>(std::move(writer).error());
  LogContents logged = StoreWriteLog::ReadAfter(file, settings.vfs, opened.lastWrite);
  auto store = Make(file, reporter, settings, std::move(*writer), std::move(opened.values), opened.lastWrite,
                    std::move(logged));
  return Opened{std::move(store), std::move(opened.notes)};
}

std::unique_ptr<SqliteStore> SqliteStore::Awaiting(const std::filesystem::path& file, StoreReporter reporter,
                                                   const StoreSettings& settings) {
  // A log can be there without the file: a run before this one had room for
  // the one and not the other.
  LogContents logged = StoreWriteLog::ReadAfter(file, settings.vfs, 0);
  auto store = Make(file, reporter, settings, StoreWriter::Later(file, settings.vfs), {}, 0, std::move(logged));
  store->failing_ = true;  // the opener said so
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Make(const std::filesystem::path& file, StoreReporter reporter,
                                               const StoreSettings& settings, std::unique_ptr<StoreWriter> writer,
                                               StoreValues values, uint64_t lastWrite, LogContents logged) {
  // Whatever lies beyond what counts in the log goes before anything is added.
  StoreWriteLog(file, settings.vfs, logged).CutTail();
  StoreValues replayed = Together(logged.writes);
  for (auto& [key, value] : replayed) values.insert_or_assign(key, value);
  uint64_t last = logged.writes.empty() ? lastWrite : logged.writes.back().number;

  std::unique_ptr<Saving> saving;
  if (settings.saving == StoreSaving::OnItsOwnThread)
    saving = SavingOnItsThread::Start(file, settings.vfs, writer, last, logged);
  bool inTheWrite = !saving;
  if (inTheWrite) saving = std::make_unique<SavingInTheWrite>(file, settings.vfs, std::move(writer), last, logged);
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, reporter, std::move(saving), std::move(values)));
  // Saved in the write, what the log held that the file does not goes in
  // now, or waits with the next write.
  if (inTheWrite && !replayed.empty()) {
    store->unsaved_ = std::move(replayed);
    if (store->saving_->Keep(store->unsaved_)) store->unsaved_.clear();
  }
  return store;
}

SqliteStore::SqliteStore(std::filesystem::path file, StoreReporter reporter, std::unique_ptr<Saving> saving,
                         StoreValues values)
    : file_(std::move(file)), reporter_(reporter), saving_(std::move(saving)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  ReportFromThread();
  StoreReporter onStderr;
  Expected<void, StoreFailure> lastTry;
  if (!unsaved_.empty()) lastTry = saving_->Keep(unsaved_);
  StoreSavingThread::Left left = saving_->Close();
  for (const std::string& line : saving_->TakeReports()) onStderr.Report(line);
  if (!unsaved_.empty() && lastTry) {
    if (failing_) onStderr.Report(SavedAtLast(file_, unsaved_.size()));
    unsaved_.clear();
  }
  if (unsaved_.empty()) {
    // Safe in the write log, which the next launch saves into the file.
    if (!left.values.empty())
      onStderr.Report(StillUnsaved(file_, left.values, "before closing it", left.failure ? left.failure->reason : "",
                                   "they wait in its write log, which the next launch saves into it"));
    return;
  }
  StoreValues waiting = std::move(left.values);
  for (auto& [key, value] : unsaved_) waiting.insert_or_assign(key, value);
  onStderr.Report(StillUnsaved(file_, waiting, "before closing it", lastTry.error().reason,
                               "saving is tried again until the game ends"));
  // Numbered after every write of the log: the file holds the latest of them all.
  left.writer->NumberSaves(left.lastWrite + 1);
  SavesBeforeExit::Keep(file_, std::move(left.writer), std::move(waiting), lastTry.error().reason);
}

bool SqliteStore::savesOnItsOwnThread() const { return saving_->onItsOwnThread(); }

std::optional<int32_t> SqliteStore::Read(std::string_view key) const {
  // The map's transparent comparator looks the key up without building a string.
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::Write(std::string_view key, int32_t value) {
  ReportFromThread();
  values_.insert_or_assign(std::string(key), value);
  size_t waited = unsaved_.size();
  unsaved_.insert_or_assign(std::string(key), value);
  auto saved = SaveUnsaved(waited);
  if (saved || failing_) return;
  failing_ = true;
  notices().Raise(StoreNotice::CannotSaveNow);
  reporter_.Report("could not save " + QuotedForReport(key) + " to " + QuotedForReport(file_.string()) + " (" +
                   saved.error().reason + "); the value is kept in memory for this run and saving is tried again" +
                   " with every later write");
}

// Only a failed write leaves values unsaved, and it has said so already.
void SqliteStore::RetryPending() {
  ReportFromThread();
  if (!unsaved_.empty()) (void)SaveUnsaved(unsaved_.size());
  saving_->TryAgain();
}

void SqliteStore::Settle() {
  saving_->Settle();
  ReportFromThread();
}

Expected<void, StoreFailure> SqliteStore::SaveUnsaved(size_t waited) {
  auto kept = saving_->Keep(unsaved_);
  if (!kept) return kept;
  if (failing_) {
    reporter_.Report(SavedAtLast(file_, waited));
    notices().Raise(StoreNotice::SavedAgain);
  }
  failing_ = false;
  unsaved_.clear();
  return {};
}

void SqliteStore::ReportFromThread() {
  for (const std::string& line : saving_->TakeReports()) reporter_.Report(line);
}

}  // namespace engine
