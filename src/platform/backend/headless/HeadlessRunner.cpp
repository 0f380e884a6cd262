/*
 * Steps the engine in fixed 0.02 s frames, calling the script player before and after each one
 * until it reports failure or the end.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

HeadlessRunner::HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                               std::optional<double> maxSeconds)
    : _player(std::move(actions), std::move(scriptName), maxSeconds, kFrameSeconds) {}

int HeadlessRunner::Run() {
    while (true) {
        MainThreadQueue::WaitForOutstandingJobs();
        // The time this frame is to reach: from 1.00 the player is told 1.02, both before and
        // after the frame.
        double now = Time::realtimeSinceStartup + kFrameSeconds;
        _player.BeforeFrame(now);
        Engine::Frame(kFrameSeconds);
        InputFeed::EndFrame();
        _player.AfterFrame(now);
        // A failure ends the loop at once, yet the report and the game's quit still follow.
        if (_player.failed() || _player.Finished(Time::realtimeSinceStartup)) break;
    }
    _player.ReportUnrun(Time::realtimeSinceStartup);
    Engine::ApplicationQuit();
    return _player.failed() ? 1 : 0;
}
