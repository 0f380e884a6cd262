#pragma once
#include <atomic>
#include <functional>
#include <memory>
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

    BackgroundJobs();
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
    // Runs `work` and posts what it returns (or its failure, reported on the main thread, whose
    // console it is) to the main thread, where it runs while the owner is alive.
    static void RunAndPost(const Work& work, const std::atomic<bool>& cancel,
                           std::weak_ptr<int> alive, int* inFlight);

    std::shared_ptr<Shared> _shared;
    std::shared_ptr<int> _alive;  // continuations hold it weakly
    std::vector<Worker> _workers;
    int _inFlight = 0;
};
