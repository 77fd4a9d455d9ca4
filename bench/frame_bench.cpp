// The cost of one frame: a world with N active behaviours, each with an Update
// and a running timed sequence whose wait keeps restarting. The second argument
// is the wait in frames: 1 resumes every sequence every frame (the worst case),
// 30 has most of them waiting, as in a level.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Behaviour.h"
#include "app/StandInServices.h"
#include "platform/engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class BenchTicker : public engine::Behaviour {
  TRUCK_COMPONENT(BenchTicker)
 public:
  double wait = kFrame;
  long long updates = 0;
  long long resumes = 0;

  void Start() override { StartSequence(Pulse()); }
  void Update() override { ++updates; }

 private:
  engine::Sequence Pulse() {
    for (;;) {
      co_await engine::WaitSeconds(wait);
      ++resumes;
    }
  }
};

void BM_Frame(benchmark::State& state) {
  const int behaviours = int(state.range(0));
  const double wait = double(state.range(1)) * kFrame;
  app::StandInServices services;
  engine::World world(std::move(services.services));
  std::vector<BenchTicker*> tickers;
  for (int i = 0; i < behaviours; ++i) {
    auto& ticker = world.activeScene().CreateObject("Ticker" + std::to_string(i)).AddComponent<BenchTicker>();
    ticker.wait = wait;
    tickers.push_back(&ticker);
  }
  world.StepFrame(kFrame);  // every Start, and every sequence's first wait

  for (auto _ : state) world.StepFrame(kFrame);

  long long updates = 0, resumes = 0;
  for (BenchTicker* t : tickers) {
    updates += t->updates;
    resumes += t->resumes;
  }
  if (updates < (long long)behaviours * (long long)state.iterations()) state.SkipWithError("an Update did not run");
  state.SetItemsProcessed(int64_t(state.iterations()) * behaviours);
  state.counters["resumes/frame"] = benchmark::Counter(double(resumes) / double(state.iterations() + 1));
}

BENCHMARK(BM_Frame)->Args({1000, 1})->Args({1000, 30})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
