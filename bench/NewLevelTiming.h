#pragma once
// Setting up a level as a window does it, timed: shared by the set-up benchmarks.
#include <time.h>

#include <algorithm>
#include <vector>

#include "GameplayBench.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/render/Preloader.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

struct NewLevelTimes {
    std::vector<double> setups, cpuSetups, firstFrames;
    // The frames played while pictures the set-up left to workers were still being decoded,
    // up to the one that shows them: what the frame loop was held for.
    std::vector<double> waitingFrames;
};

inline double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The gameplay scene on the software renderer drawing every frame, as in a window, with
// pictures decoded ahead on workers when preloaded. The screen is kept small so that the
// drawing itself (render_bench's subject, and noisy on a busy machine) adds little.
inline void OpenWindowLikeGameplay() {
    OpenGameplay();  // the engine's reset puts the screen back to 1080 x 1920: resized after it
    Screen::width = 108;
    Screen::height = 192;
    RenderSystem::Install();
    RenderSystem::InitHeadless();
    RenderSystem::SetRenderEveryFrame(true);
    Preloader::SetDecodeAhead(true);
}

// Sets up `level` (preloaded first, as a win does, when `preload`). Timed: the set-up, the frame
// that removes the old level and starts the new one, and that frame's drawing, which decodes and
// uploads whatever is not ready. firstFrames: all of that; setups: the same less a plain redraw
// of the frame, the set-up's own cost; cpuSetups: that in the main thread's CPU time, which a
// busy machine's preemptions do not inflate.
inline void TimeNewLevel(int level, bool preload, NewLevelTimes& times) {
    using Ms = std::chrono::duration<double, std::milli>;
    if (preload) {
        // What the win does; its 2 s are more than the decode needs.
        Preloader::Preload(GamePlayManager::TemplatePathOf(level));
        Preloader::WaitForAll();
    }
    PreferenceStore::SetInt("CurrentLevel", level);
    const double cpuStart = ThreadCpuMillis();
    auto start = Clock::now();
    GamePlayManager::Instance()->SetupLevel();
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
    const double firstDraw = Ms(shown - started).count(), redraw = Ms(redrawn - shown).count();
    times.firstFrames.push_back(Ms(shown - start).count());
    times.setups.push_back(Ms(started - start).count() + std::max(0.0, firstDraw - redraw));
    times.cpuSetups.push_back(cpuStarted - cpuStart +
                              std::max(0.0, (cpuShown - cpuStarted) - (cpuRedrawn - cpuShown)));
    while (Preloader::InFlight() > 0) {
        MainThreadQueue::WaitForOutstandingJobs();
        auto frameStart = Clock::now();
        Engine::Frame(0.02);
        RenderSystem::RenderFrame();
        times.waitingFrames.push_back(Ms(Clock::now() - frameStart).count());
    }
}
