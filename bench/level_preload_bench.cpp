// Setting up a level not seen before as a window does it: the software renderer draws every
// frame. preload:0 sets it up cold: its first frame starts the pictures' decodes on the worker and
// shows them once ready; preload:1 has them decoded on the worker while the previous level's win
// plays (Preloader), as the game does. Timed (NewLevelTiming.h): the set-up, the frame that
// removes the old level and starts the new one, and that frame's drawing. first_frame_*: all of
// that; setup_*: the same less a plain redraw of the frame, the set-up's own cost. Medians and p99
// over the levels set up, in wall time and, as setup_cpu_*, in the main thread's CPU time, which a
// busy machine's preemptions do not inflate.
#include <benchmark/benchmark.h>

#include "NewLevelTiming.h"

namespace {
// Ten Draw levels, each with pictures of its own: by its next turn a level's pictures are gone.
constexpr int kDrawLevels[] = {3, 4, 5, 6, 9, 14, 19, 23, 27, 32};
constexpr int kSetups = 200;

void BM_NewLevelSetup(benchmark::State& state) {
    const bool preload = state.range(0) == 1;
    OpenWindowLikeGameplay();
    NewLevelTimes times;
    for (auto _ : state) {
        times = {};
        for (int i = 0; i < kSetups; ++i) TimeNewLevel(kDrawLevels[i % 10], preload, times);
    }
    state.counters["setup_median_ms"] = Percentile(times.setups, 0.5);
    state.counters["setup_p99_ms"] = Percentile(times.setups, 0.99);
    state.counters["setup_cpu_median_ms"] = Percentile(times.cpuSetups, 0.5);
    state.counters["setup_cpu_p99_ms"] = Percentile(times.cpuSetups, 0.99);
    state.counters["first_frame_median_ms"] = Percentile(times.firstFrames, 0.5);
    state.counters["first_frame_p99_ms"] = Percentile(times.firstFrames, 0.99);
    RenderSystem::SetRenderEveryFrame(false);
    Engine::ResetForTests();
}
BENCHMARK(BM_NewLevelSetup)
    ->ArgName("preload")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
