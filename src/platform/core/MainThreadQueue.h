#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Worker threads hand their continuations to the main thread here; the engine runs them at the
// start of each frame. Outstanding jobs are counted so the headless loop can wait for them and
// stay deterministic (a result always lands on the frame after its request).
class MainThreadQueue final {
public:
    MainThreadQueue() = delete;

    static void Post(std::function<void()> continuation);
    static void RunPending();

    // A worker job in flight; construct on the main thread when the job is started.
    class Job final {
    public:
        Job();
        ~Job();
        Job(Job&& other) noexcept : _live(other._live) { other._live = false; }
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

    private:
        bool _live = true;
    };

    // Work with no thread of its own (a build without threads): it runs on the main thread
    // between frames (RunDeferred, called by the host), and before WaitForOutstandingJobs waits.
    static void Defer(std::function<void()> work);
    static void RunDeferred();

    // Runs the deferred work, then blocks until every job has ended and posted its continuation.
    static void WaitForOutstandingJobs();
    static int OutstandingJobs();
};
