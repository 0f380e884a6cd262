#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

// What the headless script runner asks of layers it cannot see: each layer installs its answer
// at start-up. An action whose hook is missing says so on stderr and the run goes on.
struct ScriptHooks {
    // Writes a PNG of the current frame; false with a message on failure.
    std::function<bool(const std::string& file)> screenshot;
    // Screen-pixel centre of the active UI object with that name, if there is one.
    std::function<std::optional<Vector2>(std::string_view name)> uiCentre;
    // Replays the current level's authored solution through the pointer; false when none.
    std::function<bool()> autoplay;

    static ScriptHooks& Get() {
        static ScriptHooks hooks;
        return hooks;
    }
};
