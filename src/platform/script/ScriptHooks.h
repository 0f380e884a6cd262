#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

struct AutoplayStroke {
    std::vector<Vector2> points;  // world units
    double duration = 0.5;        // seconds from the first point to the last
    double pauseBefore = 0.1;     // seconds of no touch before the stroke
};

// What the headless script runner asks of layers it cannot see: each layer installs its answer
// at start-up. An action whose hook is missing says so on stderr and the run goes on.
struct ScriptHooks {
    // Writes a PNG of the current frame; false with a message on failure.
    std::function<bool(const std::string& file)> screenshot;
    // Screen-pixel centre of the active UI object with that name, if there is one.
    std::function<std::optional<Vector2>(std::string_view name)> uiCentre;
    // The same for one object, when it is an active UI object.
    std::function<std::optional<Vector2>(const GameObject& object)> uiCentreOf;
    // The current level's authored solution: pointer strokes in world units, to be replayed
    // through the real input path. Empty when the level has none.
    std::function<std::vector<AutoplayStroke>()> autoplay;
    // One of the level's other authored strokes: set "variant" (a natural answer that must win)
    // or "wrong" (a plausible answer that must not), number from 1. Empty when it has none.
    std::function<std::optional<AutoplayStroke>(std::string_view set, int number)> autoplayStroke;
    // Changes whenever another level is set up (0: none); --autoplay plays each new level.
    std::function<std::uint64_t()> currentLevelKey;

    static ScriptHooks& Get() {
        static ScriptHooks hooks;
        return hooks;
    }
};
