// Setting up a level not seen before as a window does it: the software renderer draws every
// frame, so the new level's pictures must be decoded and uploaded before its first frame shows.
// preload:0 decodes them then; preload:1 has them decoded on workers while the previous level's
// win plays (Preloader), as the game does. Timed: the set-up, the frame that removes the old
// level and starts the new one, and that frame's drawing, which decodes and uploads whatever is
// not ready. The screen is kept small so that the drawing itself (render_bench's subject, and
// noisy on a busy machine) adds little. first_frame_*: all of that; setup_*: the same less a
// plain redraw of the frame, the set-up's own cost. Medians and p99 over the levels set up, in
// wall time and, as setup_cpu_*, in the main thread's CPU time, which a busy machine's
// preemptions do not inflate.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "GameplayBench.h"
#include "platform/render/Preloader.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {
// Ten Draw levels, each with pictures of its own: by its next turn a level's pictures are gone.
constexpr int kDrawLevels[] = {3, 4, 5, 6, 9, 14, 19, 23, 27, 32};
constexpr int kSetups = 200;

double Millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_NewLevelSetup(benchmark::State& state) {
    const bool preload = state.range(0) == 1;
    Screen::width = 108;
    Screen::height = 192;
    OpenGameplay();
    RenderSystem::Install();
    RenderSystem::InitHeadless();
    RenderSystem::SetRenderEveryFrame(true);
    Preloader::SetDecodeAhead(true);
    GamePlayManager* gameplay = GamePlayManager::Instance();
    std::vector<double> setups, firstFrames, cpuSetups;
    for (auto _ : state) {
        setups.clear();
        firstFrames.clear();
        cpuSetups.clear();
        for (int i = 0; i < kSetups; ++i) {
            const int level = kDrawLevels[i % 10];
            if (preload) {
                // What the win does; its 2 s are more than the decode needs.
                Preloader::Preload(GamePlayManager::TemplatePathOf(level));
                Preloader::WaitForAll();
            }
            PreferenceStore::SetInt("CurrentLevel", level);
            const double cpuStart = ThreadCpuMillis();
            auto start = Clock::now();
            gameplay->SetupLevel();
            RenderSystem::SetRenderEveryFrame(false);
            Engine::Frame(0.02);  // the old level goes, the new one starts
            RenderSystem::SetRenderEveryFrame(true);
            const double cpuStarted = ThreadCpuMillis();
            auto started = Clock::now();
            RenderSystem::RenderFrame();
            const double cpuShown = ThreadCpuMillis();
            auto shown = Clock::now();
            RenderSystem::RenderFrame();
            const double cpuRedrawn = ThreadCpuMillis();
            auto redrawn = Clock::now();
            const double firstDraw = Millis(started, shown), redraw = Millis(shown, redrawn);
            firstFrames.push_back(Millis(start, shown));
            setups.push_back(Millis(start, started) + std::max(0.0, firstDraw - redraw));
            cpuSetups.push_back(cpuStarted - cpuStart +
                                std::max(0.0, (cpuShown - cpuStarted) - (cpuRedrawn - cpuShown)));
        }
    }
    state.counters["setup_median_ms"] = Percentile(setups, 0.5);
    state.counters["setup_p99_ms"] = Percentile(setups, 0.99);
    state.counters["setup_cpu_median_ms"] = Percentile(cpuSetups, 0.5);
    state.counters["setup_cpu_p99_ms"] = Percentile(cpuSetups, 0.99);
    state.counters["first_frame_median_ms"] = Percentile(firstFrames, 0.5);
    state.counters["first_frame_p99_ms"] = Percentile(firstFrames, 0.99);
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
