#pragma once
// The transcript of a headless run: one line per event, stamped with the frame
// number and the time, e.g.
//
//   [frame 138 t=2.300] store Cash = 1000
//
// Lines come from the script's commands and from the world: scene loads, store
// writes, toasts, debug log lines, traces (ad requests and ad events) and opened
// pages. The time is the device's time since start in seconds, which goes on
// while the game is in the background without frames. Nothing printed depends
// on the machine (no wall-clock times, no addresses, no hash order), so a
// script and a seed always give the same transcript, byte for byte.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace headless {

class Transcript {
 public:
  struct Stamp {
    int64_t frame;
    double seconds;
  };
  Transcript(std::ostream& out, std::function<Stamp()> now) : out_(out), now_(std::move(now)) {}

  void Print(const std::string& line);
  // Prints what `world` reports from now on (and the debug lines it already
  // holds, such as the store's report on opening).
  void Follow(engine::World& world);

 private:
  std::ostream& out_;
  std::function<Stamp()> now_;
};

}  // namespace headless
