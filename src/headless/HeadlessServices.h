#pragma once
// The device services of a headless run: a clock that the runtime moves on by
// 1/60 s per frame (and on through time spent in the background), random
// integers from --seed, network reachability that the script switches, a URL
// opener that opens nothing and tells the transcript, the progress store of
// --data-dir, and Android as the platform: the game is an Android game and the
// runtimes stand in for the phone.

#include <functional>
#include <string>

#include "app/Options.h"
#include "platform/engine/TestServices.h"

namespace headless {

class TranscriptUrlOpener : public engine::RecordingUrlOpener {
 public:
  std::function<void(const std::string& url)> onOpen;

 protected:
  bool Launch(const std::string& url) override {
    if (onOpen) onOpen(url);
    return RecordingUrlOpener::Launch(url);
  }
};

struct HeadlessServices {
  engine::ManualClock* clock;
  engine::SwitchableNetwork* network;
  TranscriptUrlOpener* urls;
  engine::Services services;

  explicit HeadlessServices(const app::Options& options);
};

}  // namespace headless
