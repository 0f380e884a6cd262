#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/net/BackgroundJobs.h"

void BackgroundJobs::RunAndPost(const Work& work, const std::atomic<bool>& cancel,
                                std::weak_ptr<int> alive, int* inFlight) {
    std::function<void()> then;
    try {
        then = work(cancel);
    } catch (const std::exception& e) {
        then = [what = std::string(e.what())] {
            Debug::LogError("a background job failed: " + what);
        };
    }
    MainThreadQueue::Post([then = std::move(then), alive = std::move(alive), inFlight] {
        if (alive.expired()) return;
        --*inFlight;
        if (then) then();
    });
}
