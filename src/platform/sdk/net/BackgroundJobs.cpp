#include "platform/sdk/net/BackgroundJobs.h"

#include "platform/core/MainThreadQueue.h"

BackgroundJobs::BackgroundJobs(Threads threads)
    : _shared(std::make_shared<Shared>()), _alive(std::make_shared<int>(0)), _threads(threads) {}

BackgroundJobs::~BackgroundJobs() {
    _shared->cancel = true;
    {
        std::lock_guard lock(_queueMutex);
        _queueReady.notify_all();
    }
    if (_worker.joinable()) _worker.join();
    for (Worker& w : _workers)
        if (w.thread.joinable()) w.thread.join();
}

void BackgroundJobs::RunQueue() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_queueMutex);
            _queueReady.wait(lock, [&] { return !_queue.empty() || _shared->cancel; });
            if (_queue.empty()) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // Cancelled jobs still run: they see `cancel`, and their tokens must end after a post.
        job();
    }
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
    // Shared so that the job fits a std::function in the queue; it ends with the job.
    auto token = std::make_shared<MainThreadQueue::Job>();
    auto job = [work = std::move(work), shared = _shared, finished, alive, inFlight,
                token = std::move(token)]() mutable {
        RunAndPost(work, shared->cancel, alive, inFlight);
        finished->store(true);
        token.reset();  // after the post
    };
    if (_threads == Threads::OneWorker) {
        {
            std::lock_guard lock(_queueMutex);
            _queue.push_back(std::move(job));
        }
        _queueReady.notify_one();
        if (!_worker.joinable()) _worker = std::thread([this] { RunQueue(); });
        return;
    }
    _workers.push_back(Worker{std::thread(std::move(job)), std::move(finished)});
}
