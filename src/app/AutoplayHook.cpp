#include "app/AutoplayHook.h"

#include "modes/LevelManager.h"
#include "modes/LevelSolution.h"
#include "platform/backend/headless/ScriptHooks.h"

namespace {
LevelManager* CurrentLevel() {
    // Look without creating: an empty scene has no level, and that is an answer.
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (auto* level = root->GetComponentInChildren<LevelManager>()) return level;
    return nullptr;
}

std::vector<AutoplayStroke> Strokes(std::vector<SolutionStroke> LevelSolution::*set) {
    std::vector<AutoplayStroke> strokes;
    LevelManager* level = CurrentLevel();
    auto* solution = level ? level->GetComponent<LevelSolution>() : nullptr;
    if (!solution) return strokes;
    for (const SolutionStroke& s : solution->*set)
        strokes.push_back(AutoplayStroke{s.points, s.duration, 0.1});
    return strokes;
}
}  // namespace

void InstallAutoplayHook() {
    ScriptHooks& hooks = ScriptHooks::Get();
    hooks.autoplay = [] { return Strokes(&LevelSolution::strokes); };
    hooks.autoplayWrong = [] { return Strokes(&LevelSolution::wrong); };
    hooks.currentLevelKey = []() -> std::uint64_t {
        LevelManager* level = CurrentLevel();
        if (!level) return 0;
        ObjectId id = level->GetInstanceId();
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    };
}
