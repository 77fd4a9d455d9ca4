#include "platform/store/SavesBeforeExit.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/store/StoreReporter.h"
#include "platform/store/UnsavedValues.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A first try soon after the store closed, then ever less often: a try on a
// full disk costs a few microseconds, but there is no point in spinning.
constexpr auto kFirstPause = 50ms;
constexpr auto kLongestPause = 2s;

struct Waiting {
  std::filesystem::path file;
  std::unique_ptr<StoreWriter> writer;
  StoreValues values;
  std::string reason;
};

class Keeper {
 public:
  void Add(Waiting waiting) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(waiting));
    if (exiting_) return LastTry();  // a store closed by what exits after us
    if (running_) return;
    if (thread_.joinable()) thread_.join();  // one that saved all it had and ended
    try {
      thread_ = std::thread([this] { Run(); });
      running_ = true;
    } catch (const std::system_error&) {
      // No thread to be had: the try at the exit is left.
    }
  }

  // The process is ending: the thread stops, and what still waits gets a last try.
  void AtExit() {
    std::unique_lock lock(mutex_);
    exiting_ = true;
    wake_.notify_all();
    lock.unlock();
    if (thread_.joinable()) thread_.join();
    lock.lock();
    LastTry();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    auto pause = std::chrono::milliseconds(kFirstPause);
    while (!waiting_.empty()) {
      if (wake_.wait_for(lock, pause, [this] { return exiting_; })) break;
      TryAll();
      pause = std::min<std::chrono::milliseconds>(pause * 2, kLongestPause);
    }
    running_ = false;
  }

  // These and the next are called with the lock held.
  void TryAll() {
    std::vector<Waiting> still;
    for (Waiting& w : waiting_) {
      if (auto saved = w.writer->Save(w.values); !saved) {
        w.reason = saved.error().reason;
        still.push_back(std::move(w));
      } else {
        StoreReporter().Report(SavedAtLast(w.file, w.values.size()));
      }
    }
    waiting_ = std::move(still);
  }

  void LastTry() {
    TryAll();
    for (const Waiting& w : waiting_)
      StoreReporter().Report(StillUnsaved(w.file, w.values, "before the game ended", w.reason,
                                          w.values.size() == 1 ? "it is lost" : "they are lost"));
    waiting_.clear();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Waiting> waiting_;
  std::thread thread_;
  bool running_ = false;
  bool exiting_ = false;
};

// Made at the first store that closes with values unsaved, and never
// destroyed: it must outlive everything that exits before it.
Keeper& TheKeeper() {
  static Keeper* keeper = [] {
    auto* made = new Keeper;
    std::atexit([] { TheKeeper().AtExit(); });
    return made;
  }();
  return *keeper;
}

}  // namespace

void SavesBeforeExit::Keep(std::filesystem::path file, std::unique_ptr<StoreWriter> writer, StoreValues waiting,
                           std::string reason) {
  TheKeeper().Add({std::move(file), std::move(writer), std::move(waiting), std::move(reason)});
}

}  // namespace engine
