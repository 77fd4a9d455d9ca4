#pragma once
// The device of a headless run: a clock that the runtime moves on by 1/60 s
// per frame (and on through time spent in the background), network
// reachability that the script switches, and a URL opener that opens nothing
// and tells the transcript. The rest comes from the game's services factory
// (app/GameServices.h), with seed 1 unless --seed says otherwise.

#include <functional>
#include <string>

#include "app/Options.h"
#include "platform/engine/StandInDevice.h"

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
