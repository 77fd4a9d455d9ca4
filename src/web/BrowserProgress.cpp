#include "web/BrowserProgress.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/World.h"
#include "platform/store/StoreNotices.h"

namespace web {

namespace {

// The store of a tab that does not keep the progress: on the memory file
// system only, never saved.
constexpr const char* kMemoryFolder = "/memory/truckgame";

EM_JS(int, PageTextLength, (const char* what), {
  var store = Module.truckStore;
  var name = UTF8ToString(what);
  var text = name === "journal" ? store.journalWrites() : name === "notices" ? JSON.stringify(store.notices)
           : String(store[name] || "");
  return lengthBytesUTF8(text) + 1;
});
EM_JS(void, PageTextInto, (const char* what, char* buffer, int size), {
  var store = Module.truckStore;
  var name = UTF8ToString(what);
  var text = name === "journal" ? store.journalWrites() : name === "notices" ? JSON.stringify(store.notices)
           : String(store[name] || "");
  stringToUTF8(text, buffer, size);
});
EM_JS(void, JournalWrite, (const char* key, int value), { Module.truckStore.wrote(UTF8ToString(key), value); });
EM_JS(void, StartPageSave, (), {
  Module.truckStore.save(function(saved) { _truck_progress_saved(saved ? 1 : 0); });
});

// What the page's store holds under `what`: "folder", "note", "notices"
// (JSON) or "journal" (JSON).
std::string PageText(const char* what) {
  std::string text(size_t(PageTextLength(what)), '\0');
  PageTextInto(what, text.data(), int(text.size()));
  text.resize(text.size() - 1);
  return text;
}

// The page's notices, by the names it gives them.
constexpr std::pair<const char*, engine::StoreNotice> kPageNotices[] = {
    {"StartedAfresh", engine::StoreNotice::StartedAfresh}, {"KeptAside", engine::StoreNotice::KeptAside},
    {"CannotSave", engine::StoreNotice::CannotSave},       {"OpenElsewhere", engine::StoreNotice::OpenElsewhere},
    {"SessionOnly", engine::StoreNotice::SessionOnly},
};

BrowserProgress* theProgress = nullptr;

}  // namespace

BrowserProgress::BrowserProgress() : sync_([] { StartPageSave(); }) {
  std::string folder = PageText("folder");
  keeps_ = !folder.empty();
  folder_ = keeps_ ? std::filesystem::path(folder) : std::filesystem::path(kMemoryFolder);
  theProgress = this;
}

void BrowserProgress::Start(engine::World& world) {
  world_ = &world;
  engine::ProgressStore& store = *world.services().store;
  auto notices = nlohmann::json::parse(PageText("notices"), nullptr, false);
  if (notices.is_array())
    for (auto& name : notices)
      for (auto& [pageName, notice] : kPageNotices)
        if (name.is_string() && name.get<std::string>() == pageName) store.notices().Raise(notice);
  if (std::string note = PageText("note"); !note.empty()) world.log().Write("progress store: " + note);
  if (!keeps_) return;

  // The writes that the last session made and no save took yet, played over
  // the store; they stay in the journal until a save holds them.
  auto journal = nlohmann::json::parse(PageText("journal"), nullptr, false);
  if (journal.is_array())
    for (auto& write : journal)
      if (write.is_array() && write.size() == 2 && write[0].is_string() && write[1].is_number_integer())
        store.SetInt(write[0].get<std::string>(), int32_t(write[1].get<int64_t>()));
  store.AddWriteListener([this](std::string_view key, int32_t value) {
    JournalWrite(std::string(key).c_str(), value);
    sync_.Wrote();
  });
  // Opening may have made the store, kept a broken one aside, or played the
  // journal: saved too.
  sync_.Wrote();
}

void BrowserProgress::AfterFrame() {
  if (keeps_) sync_.AfterFrame();
}

void BrowserProgress::Saved(bool saved) {
  sync_.Finished(saved);
  if (!world_ || saved == !failing_) return;
  failing_ = !saved;
  world_->services().store->notices().Raise(saved ? engine::StoreNotice::SavedAgain
                                                  : engine::StoreNotice::CannotSaveNow);
}

}  // namespace web

// store.js: the save of the progress folder is done.
extern "C" EMSCRIPTEN_KEEPALIVE void truck_progress_saved(int saved) {
  if (web::theProgress) web::theProgress->Saved(saved != 0);
}
