// Level set-up (template load, copy, Start) over the shipped levels, every level on the game's
// path as a window sets it up (with and without preloading), and the CPU cost of a gameplay
// frame while the player draws a long stroke. Runs in the real gameplay scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "GameplayBench.h"
#include "NewLevelTiming.h"
#include "game/GameManager.h"
#include "modes/DrawLine.h"
#include "platform/backend/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {
// Ten Draw levels, each with pictures of its own.
constexpr int kDrawLevels[] = {3, 4, 5, 6, 9, 14, 19, 23, 27, 32};

// range(0) == 1: a different level every time (its pictures are decoded from PNG);
// range(0) == 0: the same level again (templates and pictures already in memory).
void BM_LevelSetup(benchmark::State& state) {
    OpenGameplay();
    GamePlayManager* gameplay = GamePlayManager::Instance();
    const bool cycle = state.range(0) == 1;
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < 1000; ++i) {
            PreferenceStore::SetInt("CurrentLevel", cycle ? kDrawLevels[i % 10] : 5);
            auto start = Clock::now();
            gameplay->SetupLevel();
            Engine::Frame(0.02);  // the old level is removed, the new one starts
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    Engine::ResetForTests();
}
BENCHMARK(BM_LevelSetup)
    ->ArgName("newLevel")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every level in the order the game plays them, three times over, as a window sets each up:
// preload:1 after its preload (the win of the level before, the splash for the first), preload:0
// without (level select, the developer's jump, CONTINUE). setup_p99_ms over all of them, and the
// level of the slowest set-up.
void BM_EveryLevelSetup(benchmark::State& state) {
    const bool preload = state.range(0) == 1;
    OpenWindowLikeGameplay();
    const int levels = GameManager::Instance()->maxLevel;
    NewLevelTimes times;
    std::vector<int> order;
    for (auto _ : state) {
        times = {};
        order.clear();
        for (int round = 0; round < 3; ++round)
            for (int level = 1; level <= levels; ++level) {
                TimeNewLevel(level, preload, times);
                order.push_back(level);
            }
    }
    const auto slowest = std::max_element(times.setups.begin(), times.setups.end());
    state.counters["levels"] = levels;
    state.counters["setup_median_ms"] = Percentile(times.setups, 0.5);
    state.counters["setup_p99_ms"] = Percentile(times.setups, 0.99);
    state.counters["setup_cpu_p99_ms"] = Percentile(times.cpuSetups, 0.99);
    state.counters["setup_max_ms"] = *slowest;
    if (!times.waitingFrames.empty())
        state.counters["waiting_frame_max_ms"] =
            *std::max_element(times.waitingFrames.begin(), times.waitingFrames.end());
    state.counters["slowest_level"] =
        order[static_cast<std::size_t>(slowest - times.setups.begin())];
    RenderSystem::SetRenderEveryFrame(false);
    Engine::ResetForTests();
}
BENCHMARK(BM_EveryLevelSetup)
    ->ArgName("preload")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A finger on level 32 circling the picture, 0.12 units a frame: the stroke grows every frame.
class CirclingFinger {
public:
    CirclingFinger() {
        PreferenceStore::SetInt("CurrentLevel", 32);
        GamePlayManager::Instance()->SetupLevel();
        Engine::Frame(0.02);
        _camera = Camera::main();
        InputFeed::PointerDown(At());
        Host::Step(0.02);
    }
    void Move() {
        _angle += 0.12f / 3.5f;
        InputFeed::PointerMove(At());
        Host::Step(0.02);
    }

private:
    Vector2 At() const {
        return _camera->WorldToScreenPoint(
            Vector2{3.5f * std::cos(_angle), 3.5f * std::sin(_angle)});
    }
    Camera* _camera = nullptr;
    float _angle = 0;
};

// One frame of drawing.
void BM_DrawingFrame(benchmark::State& state) {
    OpenGameplay();
    CirclingFinger finger;
    for (auto _ : state) finger.Move();
    state.counters["strokePoints"] =
        static_cast<double>(DrawLine::Instance()->fingerPositions.size());
    InputFeed::PointerUp();
    Host::Step(0.02);
    Engine::ResetForTests();
}
BENCHMARK(BM_DrawingFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The busiest frame of play on the software renderer at 1080 x 1920: the player draws on, the
// stroke already 2,000 points long, over the level picture and the interface. Only the drawing
// of the frame is timed (RenderSystem::RenderFrame, the thread's CPU time per frame in the
// counters); range(0) == 1 with the frame cache, 0 drawn whole every frame as before it.
void BM_BusiestDrawingFrame(benchmark::State& state) {
    OpenGameplay();
    Screen::width = 1080;
    Screen::height = 1920;
    RenderSystem::InitHeadless();
    const bool cache = state.range(0) == 1;
    RenderSystem::SetFrameCache(cache);
    CirclingFinger finger;
    // As in play, the cached frame is drawn every frame while the stroke grows (what it keeps
    // builds up with the stroke); drawn whole, no frame depends on the one before.
    while (DrawLine::Instance()->fingerPositions.size() < 2000) {
        finger.Move();
        if (cache) RenderSystem::RenderFrame();
    }
    RenderSystem::RenderFrame();
    std::vector<double> micros;
    std::int64_t redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        finger.Move();
        state.ResumeTiming();
        // The thread's own CPU time: the shared machine's preemptions stay out of the figure.
        double start = ThreadMicros();
        RenderSystem::RenderFrame();
        micros.push_back(ThreadMicros() - start);
        redrawn += RenderSystem::lastRedrawnPixels();
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p95_us"] = Percentile(micros, 0.95);
    state.counters["redrawn_px"] =
        static_cast<double>(redrawn) / static_cast<double>(micros.size());
    state.counters["strokePoints"] =
        static_cast<double>(DrawLine::Instance()->fingerPositions.size());
    InputFeed::PointerUp();
    Host::Step(0.02);
    RenderSystem::SetFrameCache(true);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_BusiestDrawingFrame)
    ->ArgName("cache")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
