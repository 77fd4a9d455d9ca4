#include "platform/store/SqliteStore.h"

#include "platform/store/SavesBeforeExit.h"
#include "platform/store/UnsavedValues.h"

namespace engine {

Expected<SqliteStore::Opened, StoreFailure> SqliteStore::Open(const std::filesystem::path& file,
                                                              StoreReporter reporter, const StoreVfs& vfs) {
  StoreFile opened = OpenStoreFile(file, vfs);
  if (opened.failure) return UnexpectedOf<StoreFailure>(*opened.failure);
  auto writer = StoreWriter::For(std::move(opened.db));
  if (!writer) return UnexpectedOf<StoreFailure>(std::move(writer).error());
  std::unique_ptr<SqliteStore> store(
      new SqliteStore(file, reporter, std::move(*writer), std::move(opened.values)));
  return Opened{std::move(store), std::move(opened.notes)};
}

SqliteStore::SqliteStore(std::filesystem::path file, StoreReporter reporter, std::unique_ptr<StoreWriter> writer,
                         StoreValues values)
    : file_(std::move(file)), reporter_(reporter), writer_(std::move(writer)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  if (unsaved_.empty()) return;
  auto saved = writer_->Save(unsaved_);
  StoreReporter onStderr;
  if (saved) {
    if (failing_) onStderr.Report(SavedAtLast(file_, unsaved_.size()));
    return;
  }
  onStderr.Report(StillUnsaved(file_, unsaved_, "before closing it", saved.error().reason,
                               "saving is tried again until the game ends"));
  SavesBeforeExit::Keep(file_, std::move(writer_), std::move(unsaved_), saved.error().reason);
}

std::optional<int32_t> SqliteStore::Read(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::Write(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  size_t waited = unsaved_.size();
  unsaved_.insert_or_assign(std::string(key), value);
  auto saved = SaveUnsaved(waited);
  if (saved || failing_) return;
  failing_ = true;
  reporter_.Report("could not save " + QuotedForReport(key) + " to " + QuotedForReport(file_.string()) + " (" +
                   saved.error().reason + "); the value is kept in memory for this run and saving is tried again" +
                   " with every later write");
}

// Only a failed write leaves values unsaved, and it has said so already.
void SqliteStore::RetryPending() {
  if (!unsaved_.empty()) (void)SaveUnsaved(unsaved_.size());
}

Expected<void, StoreFailure> SqliteStore::SaveUnsaved(size_t waited) {
  auto saved = writer_->Save(unsaved_);
  if (!saved) return saved;
  if (failing_) reporter_.Report(SavedAtLast(file_, waited));
  failing_ = false;
  unsaved_.clear();
  return {};
}

}  // namespace engine
