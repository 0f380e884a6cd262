#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Blocking work on worker threads whose results come back through the MainThreadQueue. Each job
// holds a MainThreadQueue::Job token until its continuation is posted, so the headless loop waits
// for it and a result always lands on the frame after its request. A continuation posted after
// its owner was destroyed is dropped. The destructor cancels what is running (the work sees
// `cancel`) and joins it. Start and destroy on the main thread.
class BackgroundJobs final {
public:
    // Runs on the worker; returns what then runs on the main thread (may be empty).
    using Work = std::function<std::function<void()>(const std::atomic<bool>& cancel)>;

    // A thread of its own for every job, or one thread that runs them in turn (many small jobs
    // whose thread starts would cost more than the jobs, and that need not overlap).
    enum class Threads { PerJob, OneWorker };
    explicit BackgroundJobs(Threads threads = Threads::PerJob);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Start(Work work);
    // Jobs whose continuation has not run yet.
    int InFlight() const { return _inFlight; }

private:
    struct Shared {
        std::atomic<bool> cancel{false};
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinished();
    void RunQueue();
    // Runs `work` and posts what it returns (or its failure, reported on the main thread, whose
    // console it is) to the main thread, where it runs while the owner is alive.
    static void RunAndPost(const Work& work, const std::atomic<bool>& cancel,
                           std::weak_ptr<int> alive, int* inFlight);

    std::shared_ptr<Shared> _shared;
    std::shared_ptr<int> _alive;  // continuations hold it weakly
    std::vector<Worker> _workers;
    int _inFlight = 0;
    // Threads::OneWorker: the queue its thread takes jobs from (started with the first job).
    const Threads _threads;
    std::mutex _queueMutex;
    std::condition_variable _queueReady;
    std::deque<std::function<void()>> _queue;
    std::thread _worker;
};
