#pragma once
// Test implementations of the device services: fully controlled by the test (or
// by the headless runtime's play script) and reproducible.

#include <string>
#include <vector>

#include "platform/engine/Services.h"
#include "platform/store/MemoryStore.h"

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

// Seeded pseudo-random integers (xorshift64*), the same on every platform.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  int Range(int minInclusive, int maxExclusive) override;

 private:
  uint64_t Next();
  uint64_t state_;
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

// Services for a test world, with typed access to each test implementation.
struct TestServices {
  MemoryStore* store;
  ManualClock* clock;
  SeededRandom* random;
  SwitchableNetwork* network;
  RecordingUrlOpener* urls;
  Services services;

  explicit TestServices(uint64_t seed = 1);
};

}  // namespace engine
