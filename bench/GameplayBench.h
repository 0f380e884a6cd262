#pragma once
// Shared by the benchmarks that run the real gameplay scene.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "game/GamePlayManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PreferenceStore.h"

using Clock = std::chrono::steady_clock;

inline void OpenGameplay() {
    Debug::SetEcho(false);
    Engine::ResetForTests();
    PreferenceStore::Close();  // in memory
    InstallSceneFiles();
    RenderSystem::Install();  // the user interface's pointer routing: the Delete touch area is UI
    LaunchInfo::sceneOverride = "GamePlay";
    SceneManager::LoadSceneNow("Splash");
    SceneManager::LoadScene("GamePlay");
    for (int i = 0; i < 3; ++i) Engine::Frame(0.02);
}

inline double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    std::size_t index = static_cast<std::size_t>(std::ceil(p * samples.size())) - 1;
    return samples[std::min(index, samples.size() - 1)];
}
