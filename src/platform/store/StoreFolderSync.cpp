#include "platform/store/StoreFolderSync.h"

namespace engine {

void StoreFolderSync::AfterFrame() {
  if (retryIn_ > 0 && --retryIn_ == 0) written_ = true;
  if (!written_) return;
  written_ = false;
  if (saving_) {
    waiting_ = true;
    return;
  }
  Start();
}

void StoreFolderSync::Finished(bool saved) {
  saving_ = false;
  // A save takes the whole folder as it is: one that succeeds leaves nothing
  // for a retry.
  if (saved) retryIn_ = 0;
  else if (retryIn_ == 0) retryIn_ = kRetryFrames;
  if (!waiting_) return;
  waiting_ = false;
  Start();
}

void StoreFolderSync::Start() {
  saving_ = true;
  ++started_;
  start_();
}

}  // namespace engine
