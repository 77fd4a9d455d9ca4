/*
 * Most methods here pass a single argument on to a service of the world, so that a button in a
 * scene can trigger it. Describe publishes them by name, together with the fields that scene data
 * can fill in. Separately, Awake stores whether the network is reachable and Update compares
 * against that in each frame, logging only when it changes. Start-up, network and pause lines
 * depend on the report flag, while lines a button asks for are logged regardless.
 */
#include "HeadlessProbe.h"

#include <chrono>

#include "platform/engine/World.h"

namespace headless_tests {

namespace {
// The device clock, in whole milliseconds since the epoch.
long long ClockMillis(engine::Services& s) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(s.clock->Now().time_since_epoch()).count();
}
}  // namespace

void HeadlessProbe::Awake() {
  // Stored before the first Update, so starting up online is not logged as the network coming
  // back.
  online_ = services().network->Reachable();
  if (report)
    Log("awake: Cash " + std::to_string(store().GetInt("Cash")) + ", " + (online_ ? "online" : "offline") +
        ", platform " + std::string(engine::RuntimePlatformName(services().platform)));
}

void HeadlessProbe::Update() {
  bool online = services().network->Reachable();
  if (report && online != online_) Log(online ? "network came back" : "network lost");
  // Kept up to date even when report is off, so switching it on later does not log an old change.
  online_ = online;
}

void HeadlessProbe::OnApplicationPause(bool paused) {
  if (report) Log(std::string(paused ? "paused" : "resumed") + " at frame " + std::to_string(time().frameCount()));
}

void HeadlessProbe::ShowToast(const std::string& text) { world().toasts().Show(text, false); }
void HeadlessProbe::ShowLongToast(const std::string& text) { world().toasts().Show(text, true); }
void HeadlessProbe::Say(const std::string& line) { Log(line); }
void HeadlessProbe::OpenPage(const std::string& url) { services().urls->Open(url); }
void HeadlessProbe::SlowDown(float scale) { time().SetTimeScale(scale); }
void HeadlessProbe::TraceAd(const std::string& text) { world().Trace("ad", text); }
void HeadlessProbe::Save(int value) { store().SetInt("Saved", value); }
void HeadlessProbe::Mute() { music->SetEnabled(false); }

// Four draws go into one line, so runs can be compared by a single log entry. Each call also moves
// the shared generator on by four draws, which affects whatever draws next.
void HeadlessProbe::Roll() {
  std::string rolls = "rolled";
  for (int i = 0; i < 4; ++i) rolls += " " + std::to_string(services().random->Range(0, 1000000));
  Log(rolls);
}

void HeadlessProbe::ClockReport() { Log("clock " + std::to_string(ClockMillis(services())) + " ms"); }

// Scene data refers to these strings, not to the C++ names, so changing one breaks the scenes that
// use it.
void HeadlessProbe::Describe(engine::Schema<HeadlessProbe>& s) {
  s.Field("music", &HeadlessProbe::music)
      .Field("items", &HeadlessProbe::items)
      .Field("number", &HeadlessProbe::number)
      .Field("report", &HeadlessProbe::report)
      .Method("ShowToast", &HeadlessProbe::ShowToast)
      .Method("ShowLongToast", &HeadlessProbe::ShowLongToast)
      .Method("Say", &HeadlessProbe::Say)
      .Method("OpenPage", &HeadlessProbe::OpenPage)
      .Method("SlowDown", &HeadlessProbe::SlowDown)
      .Method("TraceAd", &HeadlessProbe::TraceAd)
      .Method("Save", &HeadlessProbe::Save)
      .Method("Mute", &HeadlessProbe::Mute)
      .Method("Roll", &HeadlessProbe::Roll)
      .Method("ClockReport", &HeadlessProbe::ClockReport);
}

TRUCK_REGISTER(HeadlessProbe)

}  // namespace headless_tests
