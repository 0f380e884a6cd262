#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/FrameDriver.h"
#include "platform/script/PointerScript.h"
#include "platform/script/ScriptAction.h"
#include "platform/script/ScriptHooks.h"

// Plays a parsed script against the running game, one frame at a time: the frame loop calls
// BeforeFrame with the time the coming frame will reach and AfterFrame once it has run.
// Input-like actions feed the frame about to run; checks look at the frame that just ran. A
// failed check prints one line on stderr and marks the run failed.
class ScriptPlayer final : public FrameDriver {
public:
    ScriptPlayer(std::vector<ScriptAction> actions, std::string scriptName,
                 std::optional<double> maxSeconds, double frameSeconds);

    void BeforeFrame(double now) override;
    void AfterFrame(double now) override;
    // True once the script has run out (its last action and gesture done), its --max-seconds
    // has been reached, or the game asked to quit. `now` is the clock after the frame.
    bool Finished(double now) const override;
    bool failed() const override { return _failed; }
    // Once the run is over: prints one line for each action it never reached (the game quit
    // first, or --max-seconds came first) and marks the run failed. False when every one ran.
    bool ReportUnrun(double now);
    void RunEnded(double now) override { ReportUnrun(now); }

private:
    static bool FeedsInput(ScriptVerb verb);
    bool Perform(const ScriptAction& action, double now);
    bool Fail(const ScriptAction& action, const std::string& expected, const std::string& found);
    // Queues the strokes after the gestures already queued; seconds > 0 replaces their durations.
    void PlayAutoplay(double now, std::vector<AutoplayStroke> strokes, double seconds = 0);
    void AutoplayNewLevel(double now);
    Vector2 ToScreen(const ScriptPoint& point) const;

    std::vector<ScriptAction> _actions;
    std::string _scriptName;
    std::optional<double> _maxSeconds;
    double _frameSeconds;
    std::size_t _next = 0;
    std::vector<const ScriptAction*> _checks;  // due this frame, run after it
    PointerScript _pointer;
    bool _failed = false;
    std::uint64_t _autoplayedLevel = 0;
};
