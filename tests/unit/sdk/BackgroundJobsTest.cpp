// Work on worker threads whose results come back on the main thread: a thread per job, or one
// worker taking the jobs in turn.
#include "platform/sdk/net/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"

namespace {

void Drain(const BackgroundJobs& jobs) {
    while (jobs.InFlight() > 0) {
        MainThreadQueue::WaitForOutstandingJobs();
        MainThreadQueue::RunPending();
    }
}

TEST(BackgroundJobsTest, EveryJobsResultComesBackOnTheMainThread) {
    for (auto threads : {BackgroundJobs::Threads::PerJob, BackgroundJobs::Threads::OneWorker}) {
        SCOPED_TRACE(threads == BackgroundJobs::Threads::PerJob ? "per job" : "one worker");
        BackgroundJobs jobs(threads);
        std::vector<int> results;
        std::set<std::thread::id> workers;
        std::mutex workersMutex;
        const std::thread::id main = std::this_thread::get_id();
        for (int i = 0; i < 6; ++i)
            jobs.Start([&, i](const std::atomic<bool>&) -> std::function<void()> {
                {
                    std::lock_guard lock(workersMutex);
                    workers.insert(std::this_thread::get_id());
                }
                return [&, i, main] {
                    EXPECT_EQ(std::this_thread::get_id(), main);
                    results.push_back(i);
                };
            });
        EXPECT_EQ(jobs.InFlight(), 6);
        Drain(jobs);
        EXPECT_EQ(results.size(), 6u);
        EXPECT_FALSE(workers.contains(main));
        if (threads == BackgroundJobs::Threads::OneWorker) {
            EXPECT_EQ(workers.size(), 1u);
            EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // in turn
        }
    }
}

TEST(BackgroundJobsTest, DestroyedWithJobsQueuedTheyAreCancelledAndNothingWaitsForThem) {
    std::atomic<int> cancelled{0};
    int continued = 0;
    {
        BackgroundJobs jobs(BackgroundJobs::Threads::OneWorker);
        // The first job holds the worker until the owner goes, so the others run after that.
        jobs.Start([&](const std::atomic<bool>& cancel) -> std::function<void()> {
            while (!cancel) std::this_thread::yield();
            return [&] { ++continued; };
        });
        for (int i = 0; i < 3; ++i)
            jobs.Start([&](const std::atomic<bool>& cancel) -> std::function<void()> {
                cancelled += cancel ? 1 : 0;
                return [&] { ++continued; };
            });
    }
    MainThreadQueue::WaitForOutstandingJobs();  // returns: every job's token has ended
    MainThreadQueue::RunPending();
    EXPECT_EQ(continued, 0);  // posted after their owner went: dropped
    EXPECT_EQ(cancelled.load(), 3);
}
}  // namespace
