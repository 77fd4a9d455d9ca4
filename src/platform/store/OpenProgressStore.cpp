/*
 * Opens a progress store for a data folder and, on failure, picks a fallback by the kind of
 * trouble. StoreOpener::Run makes the folder, tries the SQLite file, and sends a failure down one
 * of a few paths: leave the file alone, load it read-only, replace it, or wait for room. Each path
 * collects report lines and player notices on the way and ends in Finish, which puts them together
 * with the store into one StoreOpening.
 */
#include "platform/store/OpenProgressStore.h"

#include <algorithm>
#include <cerrno>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFileCopy.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreReporter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInMemoryOnly = "; progress is kept in memory for this run only";
constexpr const char* kUntilThereIsRoom =
    "; progress is kept in memory until it can be saved, which is tried again with every write";

// A folder that could not be made for want of room may be made later.
bool WantsRoom(const std::error_code& ec) {
  // EDQUOT (a used-up disk quota) is compared by its raw value because std::errc has no name for
  // it.
  return ec == std::errc::no_space_on_device || ec.value() == EDQUOT;
}

class StoreOpener {
 public:
  StoreOpener(const fs::path& dataDir, DebugLog* log, const StoreSettings& settings)
      : dataDir_(dataDir), settings_(settings), reporter_(log) {
    // Joined to an empty folder, the name alone would be a relative path, so progress.db would
    // land in the working folder.
    opening_.file = dataDir.empty() ? fs::path() : dataDir / kProgressFileName;
  }

  StoreOpening Run() {
    if (dataDir_.empty()) return InMemory("no data folder is known (no --data-dir, XDG_DATA_HOME or HOME)");
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // Comes before the general case below, which would give up on saving for the whole run.
    if (ec && WantsRoom(ec))
      return WaitForRoom("could not create the data folder " + Quoted(dataDir_) + " (" + ec.message() + ")");
    if (ec) return InMemory("could not create the data folder " + Quoted(dataDir_) + " (" + ec.message() + ")");

    // Has to be asked before Open, which makes a missing file: afterwards a failed creation could
    // not be told from a bad file that was already there.
    bool existed = Exists(opening_.file);
    auto first = SqliteStore::Open(opening_.file, reporter_, settings_);
    if (first) return Use(std::move(*first), StoreOpening::Outcome::Opened);
    if (!existed) return NotMade("could not create " + Quoted(opening_.file), first.error());
    switch (first.error().trouble) {
      // Told before LeftUntouched, because InMemory looks for this notice to decide whether to add
      // CannotSave.
      case StoreTrouble::InUse: Tell(StoreNotice::OpenElsewhere); [[fallthrough]];
      case StoreTrouble::Unavailable:
      case StoreTrouble::NoRoom: return LeftUntouched(first.error().reason);
      case StoreTrouble::ReadOnly: return LoadReadOnly(first.error().reason);
      case StoreTrouble::Broken: break;
    }
    return ReplaceBroken(first.error().reason);
  }

 private:
  static std::string Quoted(const fs::path& path) { return QuotedForReport(path.string()); }

  // Does not follow a symbolic link, so a dangling link counts as existing. When the status cannot
  // be read at all, the answer is false.
  static bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
  }

  void Report(const std::string& text) { opening_.report.push_back(reporter_.Report(text)); }

  StoreOpening LeftUntouched(const std::string& reason) {
    return InMemory("could not open " + Quoted(opening_.file) + " (" + reason +
                    "); it is left untouched for the next launch");
  }

  // Only a file that does not read as a store is kept aside: a good one that
  // cannot be written still holds the player's progress.
  StoreOpening LoadReadOnly(const std::string& whyNotWritable) {
    StoreFile read = ReadStoreCopy(opening_.file);
    // Being read-only hid the damage until now; a file that is also broken goes the same way as
    // one that Open found broken.
    if (read.failure && read.failure->trouble == StoreTrouble::Broken) return ReplaceBroken(read.failure->reason);
    if (read.failure) return LeftUntouched(whyNotWritable + "; " + read.failure->reason);
    for (auto& note : read.notes) Report(note);
    Report(Quoted(opening_.file) + " can be read but not written (" + whyNotWritable +
           "): the progress in it is loaded, but cannot be saved" + kInMemoryOnly);
    Tell(StoreNotice::CannotSave);
    return Finish(std::make_unique<MemoryStore>(std::move(read.values)), StoreOpening::Outcome::LoadedReadOnly);
  }

  StoreOpening ReplaceBroken(const std::string& reason) {
    std::string broken = Quoted(opening_.file) + " could not be read (" + reason + ")";
    // Told before anything is moved, so the notice goes with every outcome below, including the
    // in-memory one.
    Tell(StoreNotice::StartedAfresh);
    KeptAside kept = KeepAside(opening_.file);
    opening_.keptAside = kept.file;
    // An error can come with a file name, when the move was only partly done: the report then
    // reads "... could not be read (reason), moved it to ... but could not keep it aside whole
    // (error)". No fresh store is made in that case.
    if (!kept.error.empty()) {
      std::string moved = kept.file.empty() ? "" : ", moved it to " + Quoted(kept.file);
      return InMemory(broken + moved + " but could not keep it aside whole (" + kept.error + ")");
    }
    auto fresh = SqliteStore::Open(opening_.file, reporter_, settings_);
    if (!fresh)
      return NotMade(broken + "; kept it as " + Quoted(kept.file) + " but could not create a fresh store",
                     fresh.error());
    // Reported before Use, so that this line precedes the notes of the fresh store.
    Report(broken + "; kept it as " + Quoted(kept.file) + " and started a fresh store");
    return Use(std::move(*fresh), StoreOpening::Outcome::ReplacedBroken);
  }

  StoreOpening Use(SqliteStore::Opened opened, StoreOpening::Outcome outcome) {
    for (auto& note : opened.notes) Report(note);
    return Finish(std::move(opened.store), outcome);
  }

  // No file could be made where there was none: for want of room, the store
  // makes it later.
  StoreOpening NotMade(const std::string& what, const StoreFailure& failure) {
    std::string why = what + " (" + failure.reason + ")";
    if (failure.trouble != StoreTrouble::NoRoom) return InMemory(why);
    return WaitForRoom(why);
  }

  StoreOpening WaitForRoom(const std::string& why) {
    Report(why + kUntilThereIsRoom);
    Tell(StoreNotice::CannotSaveNow);
    return Finish(SqliteStore::Awaiting(opening_.file, reporter_, settings_), StoreOpening::Outcome::WaitingForRoom);
  }

  // A store that another copy of the game holds is that copy's: the player
  // hears of that, not of progress that cannot be saved.
  StoreOpening InMemory(const std::string& why) {
    Report(why + kInMemoryOnly);
    if (std::find(told_.begin(), told_.end(), StoreNotice::OpenElsewhere) == told_.end()) Tell(StoreNotice::CannotSave);
    return Finish(std::make_unique<MemoryStore>(), StoreOpening::Outcome::InMemory);
  }

  // What the player is to be told goes with the store.
  void Tell(StoreNotice notice) { told_.push_back(notice); }

  // Raises the notices while `store` still holds the pointer, then moves opening_ out. That leaves
  // the opener spent, so Run is good for one call.
  StoreOpening Finish(std::unique_ptr<ProgressStore> store, StoreOpening::Outcome outcome) {
    for (StoreNotice notice : told_) store->notices().Raise(notice);
    opening_.store = std::move(store);
    opening_.outcome = outcome;
    return std::move(opening_);
  }

  fs::path dataDir_;
  StoreSettings settings_;
  StoreReporter reporter_;
  StoreOpening opening_;
  // Collected here because notices arise before there is a store to raise them on.
  std::vector<StoreNotice> told_;
};

}  // namespace

StoreOpening OpenProgressStore(const fs::path& dataDir, DebugLog* log, const StoreVfs& vfs) {
  return OpenProgressStore(dataDir, log, StoreSettings{vfs});
}

StoreOpening OpenProgressStore(const fs::path& dataDir, DebugLog* log, const StoreSettings& settings) {
  return StoreOpener(dataDir, log, settings).Run();
}

}  // namespace engine
