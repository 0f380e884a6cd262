#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Host.h"
#include "platform/script/ScriptAction.h"
#include "platform/script/ScriptPlayer.h"

// Runs the game on a simulated clock (0.02 s frames, real time simulated too) and plays a
// script of timed actions against it. Host::Run's exit status: 0, or 1 after a failed
// expectation. Sound goes to the recording device the engine starts with.
class HeadlessRunner final : public Host {
public:
    static constexpr double kFrameSeconds = 0.02;

    HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                   std::optional<double> maxSeconds);

private:
    std::optional<double> BeginFrame() override;
    bool EndFrame() override;
    void RunEnded() override;
    int ExitStatus() const override { return _player.failed() ? 1 : 0; }

    ScriptPlayer _player;
    double _frameEnd = 0;  // the clock the running frame reaches
};
