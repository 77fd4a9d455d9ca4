// Frames of a whole playthrough with the progress store on disk: does a frame
// that writes progress take longer than the frames around it?
//
// Each mode's playthrough script (tests/e2e/playthrough_*.play: splash, menu, a
// level driven to completion by the autopilot, back to the menu) is played by
// the headless runtime with a fresh data folder, so every write goes to the
// SQLite store as it does for a player. Every frame is timed; a store listener
// marks the frames that wrote. Counters, in microseconds:
//
//   frame_median     the median frame of the run
//   quiet_max        the slowest frame that wrote nothing
//   writing_median   the median frame that wrote (writing_frames: how many did)
//   writing_max      the slowest frame that wrote
//
// The run's time is the whole playthrough; the counters are what to read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "headless/HeadlessGame.h"
#include "headless/HeadlessRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::TempDir;

struct FrameTimes {
  std::vector<double> quiet;    // µs of the frames that wrote nothing
  std::vector<double> writing;  // µs of the frames that wrote
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Plays the script once, timing each frame between the runtime's frame hooks.
FrameTimes Play(const std::string& script) {
  TempDir data;
  app::Options options;
  options.headless = true;
  options.script = script;
  options.dataDir = data.path();

  FrameTimes times;
  Clock::time_point frameStart;
  bool wrote = false;
  headless::ScriptWindow timing;
  timing.attach = [&](headless::HeadlessGame& game) {
    game.SetFrameHooks({[&] {
                          wrote = false;
                          frameStart = Clock::now();
                        },
                        [&] {
                          double us = Micros(Clock::now() - frameStart);
                          (wrote ? times.writing : times.quiet).push_back(us);
                        }});
    game.world().store().AddWriteListener([&](std::string_view, int32_t) { wrote = true; });
    return true;
  };
  timing.finish = [](headless::HeadlessGame&, int status) { return status; };

  std::ostringstream out, err;
  if (int status = headless::RunHeadless(options, out, err, &timing); status != 0)
    throw std::runtime_error(script + " ended with status " + std::to_string(status) + ": " + err.str());
  return times;
}

void Playthrough(benchmark::State& state, const std::string& mode) {
  const std::string script = std::string(TRUCK_TEST_DIR) + "/e2e/playthrough_" + mode + ".play";
  FrameTimes times;
  for (auto _ : state) times = Play(script);
  std::vector<double> all = times.quiet;
  all.insert(all.end(), times.writing.begin(), times.writing.end());
  state.counters["frames"] = double(all.size());
  state.counters["writing_frames"] = double(times.writing.size());
  state.counters["frame_median"] = Median(all);
  state.counters["quiet_max"] = Max(times.quiet);
  state.counters["writing_median"] = Median(times.writing);
  state.counters["writing_max"] = Max(times.writing);
}

BENCHMARK_CAPTURE(Playthrough, parking, std::string("parking"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playthrough, trailer, std::string("trailer"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playthrough, driving, std::string("driving"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playthrough, village_cargo, std::string("village_cargo"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playthrough, village_animals, std::string("village_animals"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
