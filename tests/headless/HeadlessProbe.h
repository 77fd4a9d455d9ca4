#pragma once
// A test script for the in-process runs of HeadlessRunTest: its button methods
// reach the services a play script observes (toasts, pages, traces, the time
// scale, the store), and it reports in the debug log what the game saw at
// start-up and while running (store, network, clock, pauses, random integers).

#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"

namespace headless_tests {

class HeadlessProbe : public engine::Behaviour {
  TRUCK_COMPONENT(HeadlessProbe)
 public:
  engine::Ref<engine::AudioSource> music;
  std::vector<engine::Ref<engine::GameObject>> items;
  int number = 0;
  bool report = false;  // log start-up, network changes and pauses

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void ShowToast(const std::string& text);
  void ShowLongToast(const std::string& text);
  void Say(const std::string& line);
  void OpenPage(const std::string& url);
  void SlowDown(float scale);
  void TraceAd(const std::string& text);
  void Save(int value);
  void Mute();
  void Roll();
  void ClockReport();

  static void Describe(engine::Schema<HeadlessProbe>& s);

 private:
  bool online_ = false;
};

}  // namespace headless_tests
