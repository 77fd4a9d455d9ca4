#include "platform/store/StoreSavingThread.h"

#include <pthread.h>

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

}  // namespace

std::unique_ptr<StoreSavingThread> StoreSavingThread::Start(std::filesystem::path file,
                                                            std::unique_ptr<StoreWriter>& writer, StoreWriteLog& log) {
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
  waiting_.push_back(std::move(write));
  ++asked_;
  wake_.notify_one();
}

void StoreSavingThread::TryAgain() {
  std::lock_guard lock(mutex_);
  if (waiting_.empty()) return;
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
  std::lock_guard lock(mutex_);
  Left left;
  left.values = WaitingValues();
  left.lastWrite = waiting_.empty() ? 0 : waiting_.back().number;
  left.failure = failure_;
  left.writer = std::move(writer_);
  return left;
}

void StoreSavingThread::Run() {
  std::unique_lock lock(mutex_);
  auto pause = std::chrono::milliseconds(kFirstRetryPause);
  auto asked = [this] { return asked_ != triedUpTo_ || stopping_; };
  while (!stopping_) {
    if (failure_ && !waiting_.empty())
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

StoreValues StoreSavingThread::WaitingValues() const {
  StoreValues values;
  for (const LoggedWrite& write : waiting_)
    for (auto& [key, value] : write.values) values.insert_or_assign(key, value);
  return values;
}

void StoreSavingThread::SaveWaiting(std::unique_lock<std::mutex>& lock) {
  uint64_t covering = asked_;
  if (!waiting_.empty()) {
    StoreValues values = WaitingValues();
    uint64_t last = waiting_.back().number;
    size_t count = waiting_.size();
    lock.unlock();
    writer_->NumberSaves(last);
    auto failure = writer_->Save(values);
    if (!failure) log_.ClearUpTo(last);
    lock.lock();
    if (!failure) {
      waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(count));
      if (failure_) reports_.push_back(SavedAtLast(file_, values.size()));
    } else if (!failure_) {
      reports_.push_back(StillUnsaved(file_, values, "from its write log", failure->reason,
                                      "they wait there, and saving is tried again"));
    }
    failure_ = failure;
  }
  triedUpTo_ = covering;
  tried_.notify_all();
}

}  // namespace engine
