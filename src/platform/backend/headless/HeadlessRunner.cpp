#include "platform/backend/headless/HeadlessRunner.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"

HeadlessRunner::HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                               std::optional<double> maxSeconds)
    : _player(std::move(actions), std::move(scriptName), maxSeconds, kFrameSeconds) {}

std::optional<double> HeadlessRunner::BeginFrame() {
    // A worker's result lands on the frame after its request, however long the worker took.
    MainThreadQueue::WaitForOutstandingJobs();
    _frameEnd = Time::realtimeSinceStartup + kFrameSeconds;
    _player.BeforeFrame(_frameEnd);
    return kFrameSeconds;
}

bool HeadlessRunner::EndFrame() {
    _player.AfterFrame(_frameEnd);
    return !_player.failed() && !_player.Finished(Time::realtimeSinceStartup);
}

void HeadlessRunner::RunEnded() {
    _player.ReportUnrun(Time::realtimeSinceStartup);
}
