// What the window makes for itself after it opens, piece by piece: each sound
// clip synthesised, and the font's atlas baked size by size (the CPU part; the
// upload of each size's glyphs is the GPU's). The first frame waits only for
// the sizes it shows; later frames take one piece each.
//
//   build/release/bench/startup_bench

#ifdef TRUCK_HAS_DESKTOP

#include <benchmark/benchmark.h>

#include <string>

#include "desktop/audio/ClipLibrary.h"
#include "desktop/ui/Font.h"

namespace {

void BM_MakeClip(benchmark::State& state, desktop::Clip (*make)()) {
  for (auto _ : state) benchmark::DoNotOptimize(make().samples.data());
}
BENCHMARK_CAPTURE(BM_MakeClip, click, desktop::synth::Click)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, music_menu, desktop::synth::MenuMusic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, engine, desktop::synth::EngineHum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, music_gameplay, desktop::synth::GameplayMusic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, hit, desktop::synth::Hit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, complete, desktop::synth::CompletionChime)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, fireworks, desktop::synth::Fireworks)->Unit(benchmark::kMillisecond);

void BM_EveryClip(benchmark::State& state) {
  for (auto _ : state) {
    desktop::ClipLibrary clips;
    clips.MakeAll();
  }
}
BENCHMARK(BM_EveryClip)->Unit(benchmark::kMillisecond);

// Reading the font file, then baking the first `state.range(0)` sizes.
void BM_FontSizes(benchmark::State& state) {
  for (auto _ : state) {
    desktop::Font font;
    if (!font.Read()) {
      state.SkipWithError("no font");
      return;
    }
    for (int i = 0; i < state.range(0); ++i) font.BakeNext();
  }
}
BENCHMARK(BM_FontSizes)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#else
int main() { return 0; }
#endif
