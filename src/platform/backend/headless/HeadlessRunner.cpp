#include "platform/backend/headless/HeadlessRunner.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"

std::optional<double> HeadlessRunner::BeginFrame() {
    // A worker's result lands on the frame after its request, however long the worker took.
    MainThreadQueue::WaitForOutstandingJobs();
    _frameEnd = Time::realtimeSinceStartup + kFrameSeconds;
    _driver.BeforeFrame(_frameEnd);
    return kFrameSeconds;
}

bool HeadlessRunner::EndFrame() {
    _driver.AfterFrame(_frameEnd);
    return !_driver.failed() && !_driver.Finished(Time::realtimeSinceStartup);
}

void HeadlessRunner::RunEnded() {
    _driver.RunEnded(Time::realtimeSinceStartup);
}
