// Headless simulation speed: every level there is, set up from scratch (its pictures not seen
// before), played by its authored solution and left for the two seconds its win plays, the way
// a headless --autoplay run plays them. Reports simulated seconds per wall second, and the set-up
// frame of each level. Nothing is drawn, as in a headless run without screenshots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameplayBench.h"
#include "app/AutoplayHook.h"
#include "names/Constant.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/script/PointerScript.h"
#include "platform/script/ScriptHooks.h"

namespace {
constexpr double kFrame = 0.02;  // the headless runner's frame
constexpr double kGiveUp = 20;   // simulated seconds a level may take to be won
constexpr double kWinPlays = 2;  // from the win to the NEXT button

std::vector<int> ExistingLevels() {
    std::vector<int> levels;
    for (int n = 1; n <= 100; ++n)
        if (!Resources::FindFile("Levels/Level" + std::to_string(n) + ".json").empty())
            levels.push_back(n);
    return levels;
}

// A returning player: the first-visit tutorials wait for taps and the rating prompt for a
// choice that autoplay does not give, so they are marked done, as tools/kill_campaign.sh does.
void SkipPlayerPrompts() {
    for (const char* seen : {Constant::FIRSTTUT_LV1, Constant::FIRSTTUT_LV2, Constant::FIRSTTUT_LV3,
                             Constant::FIRSTTUT_LV7, Constant::FIRSTTUT_LV8,
                             Constant::FIRSTTUT_LV13, Constant::FIRSTTUT_Drag})
        PreferenceStore::SetInt(seen, 1);
    PreferenceStore::SetInt(Constant::KeyStar, 5);
}

void BM_AutoplayEveryLevel(benchmark::State& state) {
    OpenGameplay();
    SkipPlayerPrompts();
    InstallAutoplayHook();
    const std::vector<int> levels = ExistingLevels();
    GamePlayManager* gameplay = GamePlayManager::Instance();
    double simulated = 0, wall = 0;
    int won = 0;
    std::vector<double> setupMicros;
    for (auto _ : state) {
        for (int level : levels) {
            PreferenceStore::SetInt("CurrentLevel", level);
            auto start = Clock::now();
            gameplay->SetupLevel();
            Engine::Frame(kFrame);
            setupMicros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            double now = kFrame;
            PointerScript pointer;
            double at = now;
            for (const AutoplayStroke& stroke : ScriptHooks::Get().autoplay()) {
                std::vector<Vector2> screen;
                for (Vector2 p : stroke.points)
                    screen.push_back(Camera::main()->WorldToScreenPoint(Vector3(p)));
                at += stroke.pauseBefore;
                pointer.Path(std::move(screen), at, stroke.duration);
                at += stroke.duration;
            }
            double wonAt = -1;
            while (now < kGiveUp && (wonAt < 0 || now < wonAt + kWinPlays)) {
                pointer.Feed(now);
                Engine::Frame(kFrame);
                InputFeed::EndFrame();
                now += kFrame;
                if (wonAt < 0 && gameplay->gameState != GameState::Playing) wonAt = now;
            }
            if (wonAt >= 0) ++won;
            wall += std::chrono::duration<double>(Clock::now() - start).count();
            simulated += now;
        }
    }
    if (won != static_cast<int>(levels.size() * state.iterations()))
        state.SkipWithError("a level was not won by its authored solution");
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["won"] = won / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = simulated / wall;
    state.counters["setup_median_us"] = Percentile(setupMicros, 0.5);
    state.counters["setup_p99_us"] = Percentile(setupMicros, 0.99);
    Engine::ResetForTests();
}
BENCHMARK(BM_AutoplayEveryLevel)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
