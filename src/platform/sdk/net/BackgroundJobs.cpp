#include "platform/sdk/net/BackgroundJobs.h"

#include "platform/core/MainThreadQueue.h"

BackgroundJobs::BackgroundJobs()
    : _shared(std::make_shared<Shared>()), _alive(std::make_shared<int>(0)) {}

BackgroundJobs::~BackgroundJobs() {
    _shared->cancel = true;
    for (Worker& w : _workers)
        if (w.thread.joinable()) w.thread.join();
}

void BackgroundJobs::JoinFinished() {
    std::erase_if(_workers, [](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

void BackgroundJobs::Start(Work work) {
    JoinFinished();
    ++_inFlight;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<int> alive = _alive;
    // The counter lives in this object; only the main thread touches it, through the guard.
    int* inFlight = &_inFlight;
    MainThreadQueue::Job token;
    std::thread thread([work = std::move(work), shared = _shared, finished, alive, inFlight,
                        token = std::move(token)]() mutable {
        RunAndPost(work, shared->cancel, alive, inFlight);
        finished->store(true);
        // The token ends with this lambda, after the post.
    });
    _workers.push_back(Worker{std::move(thread), std::move(finished)});
}
