#include "platform/store/StoreSavingThread.h"

#include <pthread.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/store/UnsavedValues.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Saves that failed are tried again by themselves soon, then ever less
// often: a try on a full disk costs little, but there is no point in spinning.
constexpr auto kFirstRetryPause = 50ms;
constexpr auto kLongestRetryPause = 5s;

// How much the thread gives way to the others (a nice value: 0 normal, 19 least).
constexpr int kBackgroundNice = 10;

}  // namespace

std::unique_ptr<StoreSavingThread> StoreSavingThread::Start(std::filesystem::path file,
                                                            std::unique_ptr<StoreWriter>& writer, StoreWriteLog& log) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return nullptr;  // a page built without threads
#endif
  std::unique_ptr<StoreSavingThread> saving(new StoreSavingThread(std::move(file), std::move(writer), log));
  try {
    saving->thread_ = std::thread([raw = saving.get()] { raw->Run(); });
  } catch (const std::system_error&) {
    writer = std::move(saving->writer_);
    return nullptr;
  }
#ifdef __linux__
  pthread_setname_np(saving->thread_.native_handle(), "progress-store");
#endif
  return saving;
}

StoreSavingThread::StoreSavingThread(std::filesystem::path file, std::unique_ptr<StoreWriter> writer,
                                     StoreWriteLog& log)
    : file_(std::move(file)), writer_(std::move(writer)), log_(log) {}

StoreSavingThread::~StoreSavingThread() {
  if (thread_.joinable()) Stop();
}

void StoreSavingThread::Take(LoggedWrite write) {
  std::lock_guard lock(mutex_);
  arrived_.push_back(std::move(write));
  ++asked_;
  wake_.notify_one();
}

void StoreSavingThread::TryAgain() {
  std::lock_guard lock(mutex_);
  if (!failure_) return;
  ++asked_;
  wake_.notify_one();
}

void StoreSavingThread::Settle() {
  std::unique_lock lock(mutex_);
  uint64_t asked = asked_;
  tried_.wait(lock, [&] { return triedUpTo_ >= asked || finished_; });
}

std::vector<std::string> StoreSavingThread::TakeReports() {
  std::lock_guard lock(mutex_);
  return std::exchange(reports_, {});
}

StoreSavingThread::Left StoreSavingThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
  // The thread has gathered everything it took, and is gone.
  std::lock_guard lock(mutex_);
  Left left;
  left.values = std::move(pending_);
  left.lastWrite = pendingLast_;
  left.failure = failure_;
  left.writer = std::move(writer_);
  return left;
}

void StoreSavingThread::Run() {
#ifdef __linux__
  // Background work: the game's own thread goes first whenever both could
  // run, so that a write's wake-up never takes its core for a while.
  setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kBackgroundNice);
#endif
  std::unique_lock lock(mutex_);
  auto pause = std::chrono::milliseconds(kFirstRetryPause);
  auto asked = [this] { return asked_ != triedUpTo_ || stopping_; };
  while (!stopping_) {
    if (failure_)
      wake_.wait_for(lock, pause, asked);
    else
      wake_.wait(lock, asked);
    if (stopping_) break;
    SaveWaiting(lock);
    pause = failure_ ? std::min<std::chrono::milliseconds>(pause * 2, kLongestRetryPause) : kFirstRetryPause;
  }
  SaveWaiting(lock);  // the last try, as the store closes
  finished_ = true;
  tried_.notify_all();
}

void StoreSavingThread::SaveWaiting(std::unique_lock<std::mutex>& lock) {
  uint64_t covering = asked_;
  std::vector<LoggedWrite> arrived = std::exchange(arrived_, {});
  lock.unlock();
  for (LoggedWrite& write : arrived) {
    for (auto& [key, value] : write.values) pending_.insert_or_assign(key, value);
    pendingLast_ = write.number;
  }
  std::optional<StoreFailure> failure;
  size_t saved = pending_.size();
  if (!pending_.empty()) {
    writer_->NumberSaves(pendingLast_);
    auto written = writer_->Save(pending_);
    if (written) {
      log_.ClearUpTo(pendingLast_);
      pending_.clear();
    } else {
      failure = std::move(written).error();
    }
  }
  lock.lock();
  if (saved > 0) {
    if (!failure && failure_) reports_.push_back(SavedAtLast(file_, saved));
    if (failure && !failure_)
      reports_.push_back(StillUnsaved(file_, pending_, "from its write log", failure->reason,
                                      "they wait there, and saving is tried again"));
    failure_ = failure;
  }
  triedUpTo_ = covering;
  tried_.notify_all();
}

}  // namespace engine
