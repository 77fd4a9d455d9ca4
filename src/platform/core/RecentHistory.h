#pragma once
// The recent part of a stream of entries (debug lines, toasts) that a long
// session writes without end: the last `keep` entries at least, never more
// than twice as many, so memory stays bounded however long the game runs,
// with the count of every entry written. The oldest half is dropped at once
// when the history is full, so that adding stays cheap and the entries stay
// in one vector.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RecentHistory {
 public:
  explicit RecentHistory(size_t keep) : keep_(keep > 0 ? keep : 1) {}

  void Add(T entry) {
    if (entries_.size() >= 2 * keep_) entries_.erase(entries_.begin(), entries_.begin() + long(keep_));
    entries_.push_back(std::move(entry));
    ++total_;
  }

  // Oldest first: every entry while fewer than `keep` were added, else at
  // least the last `keep`.
  const std::vector<T>& recent() const { return entries_; }
  // How many entries were ever added.
  size_t total() const { return total_; }
  // The entries added since total() was `mark`, as far back as the recent
  // ones reach.
  std::vector<T> Since(size_t mark) const {
    size_t added = mark < total_ ? total_ - mark : 0;
    size_t from = added < entries_.size() ? entries_.size() - added : 0;
    return {entries_.begin() + long(from), entries_.end()};
  }

 private:
  size_t keep_;
  std::vector<T> entries_;
  size_t total_ = 0;
};

}  // namespace engine
