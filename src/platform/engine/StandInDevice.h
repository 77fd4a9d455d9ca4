#pragma once
// Stand-ins for the device behind the services: a clock that moves when told,
// a network switched on and off, web pages recorded rather than opened,
// random integers lined up in advance. The headless runtime plays on them
// (its play script drives them) and so do tests; every run on them is
// reproducible. app/StandInServices.h gathers them, with a memory store, into
// a whole set of services.

#include <string>
#include <vector>

#include "platform/engine/Services.h"

namespace engine {

// A clock that stands still until told to move.
class ManualClock : public Clock {
 public:
  explicit ManualClock(TimePoint start = TimePoint(std::chrono::hours(24 * 365 * 56))) : now_(start) {}
  TimePoint Now() const override { return now_; }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::duration<double> d) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(d);
  }

 private:
  TimePoint now_;
};

// Random integers that a test lines up in advance (then falls back to min).
class ScriptedRandom : public RandomSource {
 public:
  void Push(int value) { values_.push_back(value); }
  int Range(int minInclusive, int maxExclusive) override;

 private:
  std::vector<int> values_;
  size_t next_ = 0;
};

class SwitchableNetwork : public NetworkReachability {
 public:
  explicit SwitchableNetwork(bool reachable = true) : reachable_(reachable) {}
  bool Reachable() const override { return reachable_; }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

// Records the pages it is asked to open instead of opening them.
class RecordingUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
