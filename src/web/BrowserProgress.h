#pragma once
// The progress store in the browser, from the game's side (the page's side is
// store.js): where the store's folder is, what the page found as it loaded it
// (told to the player through the store's notices), the page's journal of
// writes played over the store before the first frame and fed by every
// write after it, and the saves of the folder into the browser's storage
// after the frames that wrote, whose failures and recovery the player hears
// of once each.

#include <filesystem>

#include "platform/store/StoreFolderSync.h"

namespace engine {
class World;
}

namespace web {

class BrowserProgress {
 public:
  BrowserProgress();

  // Where the game's store goes: the page's folder when this tab keeps the
  // progress, else a folder of the memory file system that nothing saves.
  std::filesystem::path folder() const { return folder_; }
  bool keeps() const { return keeps_; }

  // The world's store is open: the page's findings become notices, the
  // journal is played over the store, and every later write goes into it.
  void Start(engine::World& world);
  // A frame is over: a save begins if it wrote.
  void AfterFrame();
  // The page's save is done; `saved`: it reached the browser's storage.
  void Saved(bool saved);

 private:
  engine::World* world_ = nullptr;
  std::filesystem::path folder_;
  bool keeps_ = false;
  bool failing_ = false;  // the last save failed
  engine::StoreFolderSync sync_;
};

}  // namespace web
