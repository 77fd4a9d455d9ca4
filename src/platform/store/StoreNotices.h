#pragma once
// What the player is to be told about their progress, once each time it
// happens: the store raises a notice when it opens or when saving stops or
// works again, the runtime raises those of its own storage (the browser's),
// and the game shows each on screen in its own words (ProgressNotice, with
// the texts in the scene). One way for every runtime: the window, the
// browser and the headless transcript all see the same notices.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

enum class StoreNotice {
  StartedAfresh,   // the saved progress could not be read: it was kept aside, and the game starts afresh
  KeptAside,       // a part of what was stored could not be read: it was kept aside, the rest is there
  CannotSave,      // progress cannot be saved here at all (read-only, no place for it): it lasts this run
  OpenElsewhere,   // another copy of the game (a window, a tab) keeps the progress: this one plays from memory
  CannotSaveNow,   // saving fails for now (a full disk or browser storage): kept, and saved once it works
  SavedAgain,      // saving works again: what waited is saved
  SessionOnly,     // the browser keeps this page's storage only until the window closes
};

class StoreNotices {
 public:
  // A notice already waiting to be shown is not raised twice. Saving that
  // works again before the player was told it failed is no news at all.
  void Raise(StoreNotice notice) {
    if (notice == StoreNotice::SavedAgain && Drop(StoreNotice::CannotSaveNow)) return;
    if (std::find(waiting_.begin(), waiting_.end(), notice) == waiting_.end()) waiting_.push_back(notice);
  }
  // The notices raised since the last take, oldest first.
  std::vector<StoreNotice> Take() { return std::exchange(waiting_, {}); }

 private:
  bool Drop(StoreNotice notice) {
    auto it = std::find(waiting_.begin(), waiting_.end(), notice);
    if (it == waiting_.end()) return false;
    waiting_.erase(it);
    return true;
  }

  std::vector<StoreNotice> waiting_;
};

}  // namespace engine
