// The window's frame clock, in a window on SDL's dummy driver: frames last what the real clock
// says, a stall counts as a tenth of a second at most, and a pause is not counted at all.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "unit/backend/SdlTestWindow.h"

namespace {

constexpr float kLongestFrame = 0.1f;

// Records each frame's length and does what the test scheduled for that frame.
class FrameLog final : public Component {
public:
    std::vector<float> lengths;
    std::vector<bool> pauses;
    std::map<std::size_t, std::function<void()>> at;

    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void Update() override {
        lengths.push_back(Time::unscaledDeltaTime);
        if (auto it = at.find(lengths.size()); it != at.end()) it->second();
    }
};

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class SdlAppClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Engine::ResetForTests();
        log = GameObject::Create("Clock")->AddComponent<FrameLog>();
    }
    void TearDown() override {
        if (resume.joinable()) resume.join();
        Engine::ResetForTests();
        Application::ResetQuit();
    }
    int Run() {
        WindowOptions window;
        window.width = 90;
        window.height = 160;
        window.sizeGiven = true;
        SdlApp app(window);
        return app.Run();
    }

    DummyVideo video;
    FrameLog* log = nullptr;
    std::thread resume;
};

TEST_F(SdlAppClockTest, AStallCountsAsATenthOfASecondAtMost) {
    log->at[3] = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    log->at[6] = [] { Application::Quit(); };
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(log->lengths.size(), 6u);
    for (float length : log->lengths) {
        EXPECT_GT(length, 0);
        EXPECT_LE(length, kLongestFrame);
    }
    EXPECT_FLOAT_EQ(log->lengths[3], kLongestFrame) << "the frame after the stall";
}

TEST_F(SdlAppClockTest, ThePausedTimeIsNotCounted) {
    log->at[3] = [&] {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        // Pushed from another thread while the loop waits for events without running frames.
        resume = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
    };
    log->at[5] = [] { Application::Quit(); };
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(log->pauses, (std::vector<bool>{true, false}));
    ASSERT_EQ(log->lengths.size(), 5u);
    // The first frame after the pause lasts about one frame period: far less than the pause,
    // which a frame would otherwise have counted up to the longest frame.
    EXPECT_LT(log->lengths[3], kLongestFrame);
}

}  // namespace
