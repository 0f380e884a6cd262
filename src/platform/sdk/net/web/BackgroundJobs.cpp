#include "platform/sdk/net/BackgroundJobs.h"

#include "platform/core/MainThreadQueue.h"

// Without threads each job runs on the main thread between frames (MainThreadQueue::Defer); its
// continuation still lands on a later frame, as a worker's would. A job whose owner is gone
// before its turn does not run at all: its work may point into the owner.

// Every job runs on the main thread here, so both kinds of threading are the same.
BackgroundJobs::BackgroundJobs(Threads threads)
    : _shared(std::make_shared<Shared>()), _alive(std::make_shared<int>(0)), _threads(threads) {}

BackgroundJobs::~BackgroundJobs() {
    _shared->cancel = true;
}

void BackgroundJobs::JoinFinished() {}

void BackgroundJobs::Start(Work work) {
    ++_inFlight;
    std::weak_ptr<int> alive = _alive;
    int* inFlight = &_inFlight;
    auto token = std::make_shared<MainThreadQueue::Job>();
    MainThreadQueue::Defer([work = std::move(work), shared = _shared, alive, inFlight, token] {
        if (alive.expired()) return;
        RunAndPost(work, shared->cancel, alive, inFlight);
    });
}
