/*
 * Two callback lists and a job count share one function-local state. Worker results cross threads
 * through the mutex-guarded pending list and run on whichever thread calls RunPending, while
 * deferred work takes no lock. Job objects raise and lower the count that WaitForOutstandingJobs
 * sleeps on.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/Guarded.h"

namespace {
struct QueueState {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> deferred;  // the main thread's only
    int jobs = 0;
};
QueueState& State() {
    static QueueState state;
    return state;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> continuation) {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(continuation));
}

void MainThreadQueue::RunPending() {
    QueueState& s = State();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        // Taken under the lock but run after its release, so a continuation may call Post without
        // deadlocking; what it posts waits for the next RunPending.
        batch.swap(s.pending);
    }
    for (auto& continuation : batch) Guarded::Call("main thread", "a continuation", continuation);
}

MainThreadQueue::Job::Job() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.jobs;
}

MainThreadQueue::Job::~Job() {
    // A moved-from Job no longer counts, so each start is matched by one decrement.
    if (!_live) return;
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    if (--s.jobs == 0) s.idle.notify_all();
}

void MainThreadQueue::Defer(std::function<void()> work) {
    State().deferred.push_back(std::move(work));
}

void MainThreadQueue::RunDeferred() {
    std::vector<std::function<void()>> batch;
    batch.swap(State().deferred);
    for (auto& work : batch) Guarded::Call("main thread", "deferred work", work);
}

void MainThreadQueue::WaitForOutstandingJobs() {
    // Must come before the wait, which blocks the thread this work runs on.
    RunDeferred();
    QueueState& s = State();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return s.jobs == 0; });
}

int MainThreadQueue::OutstandingJobs() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.jobs;
}
