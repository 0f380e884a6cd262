#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/PointerScript.h"
#include "platform/backend/headless/ScriptAction.h"

// Runs the game on a simulated clock (0.02 s frames, real time simulated too) and plays a
// script of timed actions against it. Exit status: 0, or 1 after a failed expectation.
class HeadlessRunner final {
public:
    static constexpr double kFrameSeconds = 0.02;

    HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                   std::optional<double> maxSeconds);
    int Run();

private:
    // Input-like actions feed the frame about to run; checks look at the frame that just ran.
    static bool FeedsInput(ScriptVerb verb);
    bool Perform(const ScriptAction& action, double now);
    bool Check(const ScriptAction& action);
    bool CheckSound(const ScriptAction& action);
    bool Fail(const ScriptAction& action, const std::string& expected, const std::string& found);
    void PlayAutoplay(double now, bool wrong);
    void AutoplayNewLevel(double now);
    Vector2 ToScreen(const ScriptPoint& point) const;
    bool Finished(double now) const;

    std::vector<ScriptAction> _actions;
    std::string _scriptName;
    std::optional<double> _maxSeconds;
    std::size_t _next = 0;
    PointerScript _pointer;
    bool _failed = false;
    std::uint64_t _autoplayedLevel = 0;
};
