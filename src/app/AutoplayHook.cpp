/*
 * Fills three ScriptHooks callbacks with lambdas that look up the current level each time they are
 * called, so they keep working when the level changes. Two turn LevelSolution strokes into
 * AutoplayStroke values; the third gives a key for the level instance.
 */
#include "app/AutoplayHook.h"

#include "app/CurrentLevel.h"
#include "modes/LevelSolution.h"
#include "platform/core/Component.h"
#include "platform/script/ScriptHooks.h"

void InstallAutoplayHook() {
    ScriptHooks& hooks = ScriptHooks::Get();
    hooks.autoplay = [] {
        std::vector<AutoplayStroke> strokes;
        Component* level = CurrentLevel();
        auto* solution = level ? level->GetComponent<LevelSolution>() : nullptr;
        if (!solution) return strokes;
        for (const SolutionStroke& s : solution->strokes)
            strokes.push_back(AutoplayStroke{s.points, s.duration, 0.1});
        return strokes;
    };
    hooks.autoplayStroke = [](std::string_view set, int number) -> std::optional<AutoplayStroke> {
        Component* level = CurrentLevel();
        auto* solution = level ? level->GetComponent<LevelSolution>() : nullptr;
        if (!solution || number < 1) return std::nullopt;
        // Numbers count from 1, so number 1 is index 0; a set other than "variant" or "wrong", or
        // a number past the end, gives nullopt.
        const std::vector<SolutionStroke>* strokes = set == "variant" ? &solution->variants
                                                     : set == "wrong" ? &solution->wrong
                                                                      : nullptr;
        if (!strokes || number > static_cast<int>(strokes->size())) return std::nullopt;
        const SolutionStroke& s = (*strokes)[static_cast<std::size_t>(number - 1)];
        return AutoplayStroke{s.points, s.duration, 0.1};
    };
    hooks.currentLevelKey = []() -> std::uint64_t {
        Component* level = CurrentLevel();
        if (!level) return 0;
        ObjectId id = level->GetInstanceId();
        // Generation fills the upper 32 bits: generation 2 with index 5 gives 0x200000005.
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    };
}
