#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/script/ScriptAction.h"
#include "platform/script/ScriptPlayer.h"

// Runs the game on a simulated clock (0.02 s frames, real time simulated too) and plays a
// script of timed actions against it. Exit status: 0, or 1 after a failed expectation.
class HeadlessRunner final {
public:
    static constexpr double kFrameSeconds = 0.02;

    HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                   std::optional<double> maxSeconds);
    int Run();

private:
    ScriptPlayer _player;
};
