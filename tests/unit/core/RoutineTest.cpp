// Timed routines: the frame on which each wait fires, clocks, nesting, stopping, owners dying and
// exceptions. Every case must stay clean under AddressSanitizer.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "unit/core/CaseName.h"
#include "unit/core/EngineTest.h"

namespace {

// Separate from the recorder's journal. The fixture clears it before and after each test.
std::vector<std::string> events;

void Note(const std::string& what) {
    events.push_back(what);
}
// Adds the number of the running frame: "game@4" was noted in frame 4, and 0 means before the
// first one.
void NoteAt(const std::string& what) {
    events.push_back(what + "@" + std::to_string(Time::frameCount));
}

// Reports when the routine frame holding it is freed.
struct Guard {
    std::string name;
    // Runs both when the routine ends and when its frame is destroyed in the middle of a wait, so
    // one line covers both ways out.
    ~Guard() { Note(name + " released"); }
};

class Runner final : public Component {
public:
    // Set by the test once StartCoroutine has returned.
    RoutineHandle self;

    Routine GameWait(float seconds) {
        co_await WaitForSeconds(seconds);
        NoteAt("game");
    }
    Routine RealWait(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        NoteAt("real");
    }
    Routine NextFrames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            NoteAt("next");
        }
    }
    // The name is taken by value, so the routine's own frame holds it. A reference to the caller's
    // temporary would dangle after the first wait.
    Routine Ticker(std::string name) {
        for (;;) {
            co_await NextFrame{};
            NoteAt(name);
        }
    }
    Routine Guarded(std::string name, float seconds) {
        // Created before the wait, so it is released even if the routine is never resumed.
        Guard guard{name};
        co_await WaitForSeconds(seconds);
        NoteAt(name + " resumed");
    }
    Routine Child(int frames) {
        Note("child begin");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        NoteAt("child end");
    }
    Routine Parent() {
        Note("parent begin");
        co_await Child(2);
        NoteAt("parent end");
    }
    // Each level adds one when it finishes, so a start depth of 10000 ends with a count of 10001.
    Routine Deep(int depth, int* unwound) {
        if (depth == 0)
            co_await NextFrame{};
        else
            co_await Deep(depth - 1, unwound);
        ++*unwound;
    }
    Routine DeepGuarded(int depth) {
        if (depth == 0) {
            // Only the innermost level holds a guard. Its line shows that freeing the outermost
            // routine reached the end of the chain.
            Guard guard{"leaf"};
            co_await WaitForSeconds(10);
        } else {
            co_await DeepGuarded(depth - 1);
        }
    }
    Routine StopsItself() {
        // StartCoroutine runs the body up to its first wait before it returns. Without this wait
        // self would still be empty when it is used below.
        co_await NextFrame{};
        NoteAt("stopping");
        // Stops the routine while its own body is on the stack. It must not be resumed from the
        // wait that follows.
        StopCoroutine(self);
        co_await NextFrame{};
        Note("after stop");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine ThrowingChild() {
        co_await NextFrame{};
        throw std::runtime_error("inner");
    }
    Routine CatchesChild() {
        try {
            co_await ThrowingChild();
        } catch (const std::exception& e) {
            Note(std::string("caught ") + e.what());
        }
        NoteAt("parent goes on");
    }
    Routine Spawner(int count) {
        for (int i = 0; i < count; ++i) StartCoroutine(NextFrames(1));
        co_await NextFrame{};
        NoteAt("spawner");
    }
    Routine LetsChildThrow() {
        co_await ThrowingChild();
        Note("never");
    }
};

class Routines : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first, since it empties the world that Owner is then created in.
        EngineTest::SetUp();
        events.clear();
        object = GameObject::Create("Owner");
        runner = object->AddComponent<Runner>();
    }
    void TearDown() override {
        // Emptying the world can free waiting routines whose guards still write to events, so
        // events is cleared after it.
        EngineTest::TearDown();
        events.clear();
    }
    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

// Started after frame 1 (game time = one frame length); the wait fires in the first later frame
// whose game time reaches start + seconds.
struct WaitCase {
    double frameLength;
    float seconds;
    std::uint64_t expectedFrame;
};
// Readable in test listings: "seconds 0.05 s, 0.02 s frames".
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << "seconds " << c.seconds << " s, " << c.frameLength << " s frames";
}

class WaitFrame : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrame, FiresOnFirstFrameReachingItsEnd) {
    const WaitCase& c = GetParam();
    Engine::Frame(c.frameLength);
    runner->StartCoroutine(runner->GameWait(c.seconds));
    // The limit makes a wait that never fires fail the test instead of hanging it. It lies above
    // the longest case, which needs 515 frames after the first.
    for (int i = 0; i < 600 && events.empty(); ++i) Engine::Frame(c.frameLength);
    EXPECT_EQ(events, std::vector<std::string>{"game@" + std::to_string(c.expectedFrame)});
}

// Worked through for 0.05 s with 0.02 s frames: the wait starts at 0.02 and ends at 0.07. Frame 3
// is at 0.06 and too early, frame 4 at 0.08 fires. For 10.3 s it is exactly 515 frames after frame
// 1, so the smallest rounding error could push it to 517.
INSTANTIATE_TEST_SUITE_P(Table, WaitFrame,
                         ::testing::Values(WaitCase{0.02, 0.05f, 4},  // between frames: next one
                                           WaitCase{0.02, 0.04f, 3},  // exactly two frames
                                           WaitCase{0.02, 0.0f, 2},   // never the same frame
                                           WaitCase{0.02, 0.01f, 2}, WaitCase{0.1, 0.05f, 2},
                                           WaitCase{0.1, 0.3f, 4}, WaitCase{1.0 / 30, 0.5f, 16},
                                           WaitCase{0.25, 1.7f, 8},
                                           // float rounding of a long wait must not cost a frame
                                           WaitCase{0.02, 10.3f, 516}),
                         [](const auto& info) {
                             // "Wait0_05sWith0_02sFrames": the case, readable in listings
                             return "Wait" + NumberForName(info.param.seconds) + "sWith" +
                                    NumberForName(info.param.frameLength) + "sFrames";
                         });

TEST_F(Routines, GameWaitFreezesAtTimeScaleZeroRealtimeWaitDoesNot) {
    Engine::Frame(0.02);
    Time::timeScale = 0;
    runner->StartCoroutine(runner->GameWait(0.1f));
    runner->StartCoroutine(runner->RealWait(0.1f));
    // Both waits start in frame 1. Real time goes on by 0.02 a frame, so 0.1 s is over in frame 6,
    // while game time stands still through frame 21.
    Frames(20);
    EXPECT_EQ(events, std::vector<std::string>{"real@6"});
    Time::timeScale = 1;
    // The game wait still has its full 0.1 s to go, five frames, and so ends in frame 26.
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"real@6", "game@26"}));
}

TEST_F(Routines, NextFrameResumesOnceEachFrameAndNeverInTheFrameItWasAskedIn) {
    Engine::Frame(0.02);
    runner->StartCoroutine(runner->NextFrames(3));
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"next@2", "next@3", "next@4"}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeItsCallerGoesOn) {
    Engine::Frame(0.02);
    runner->StartCoroutine(runner->Parent());
    // Both bodies have already run up to the child's first wait, before the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"parent begin", "child begin"}));
    Frames(3);
    // The child waits for frames 2 and 3. Its caller goes on in the same frame in which it ends,
    // with no frame lost in between.
    EXPECT_EQ(events, (std::vector<std::string>{"parent begin", "child begin", "child end@3",
                                                "parent end@3"}));
}

TEST_F(Routines, DeepChainOfSubRoutinesDoesNotOverflowTheStack) {
    int unwound = 0;
    RoutineHandle handle = runner->StartCoroutine(runner->Deep(10000, &unwound));
    EXPECT_TRUE(runner->IsRunning(handle));
    // One frame resumes the innermost routine and then finishes all 10001 levels. Resuming each
    // caller from inside its child would use stack for every level.
    Frames(1);
    EXPECT_EQ(unwound, 10001);
    EXPECT_FALSE(runner->IsRunning(handle));
}

TEST_F(Routines, DeepChainIsFreedWithoutRecursionWhenItsOwnerDies) {
    // The leaf waits for 10 s, so it cannot end by itself within these two frames.
    runner->StartCoroutine(runner->DeepGuarded(10000));
    Frames(1);
    GameObject::Destroy(object);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"leaf released"});
}

TEST_F(Routines, StopCoroutineByHandleEndsOnlyThatRoutineAndFreesItsFrame) {
    RoutineHandle stopped = runner->StartCoroutine(runner->Guarded("a", 0.1f));
    runner->StartCoroutine(runner->Guarded("b", 0.1f));
    // The frame of the stopped routine is freed inside this call: its guard has reported before
    // the next engine frame.
    runner->StopCoroutine(stopped);
    EXPECT_FALSE(runner->IsRunning(stopped));
    EXPECT_EQ(events, std::vector<std::string>{"a released"});
    Frames(10);
    // The other routine started at time 0, and 0.1 s in steps of 0.02 is reached in frame 5.
    EXPECT_EQ(events, (std::vector<std::string>{"a released", "b resumed@5", "b released"}));
}

TEST_F(Routines, RoutineStopsItselfFromInside) {
    runner->self = runner->StartCoroutine(runner->StopsItself());
    RoutineHandle ticker = runner->StartCoroutine(runner->Ticker("tick"));
    Frames(3);
    // The ticker stands behind the routine that stops itself. Its tick@1 shows that the stop did
    // not make the engine skip the next routine in that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"stopping@1", "tick@1", "tick@2", "tick@3"}));
    EXPECT_FALSE(runner->IsRunning(runner->self));
    EXPECT_TRUE(runner->IsRunning(ticker));
}

TEST_F(Routines, HandleOfAnotherComponentStopsNothing) {
    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    RoutineHandle mine = runner->StartCoroutine(runner->Ticker("tick"));
    // A handle works only through the component that started the routine.
    other->StopCoroutine(mine);
    EXPECT_TRUE(runner->IsRunning(mine));
}

TEST_F(Routines, OwnerDestroyedMidWaitNeverResumes) {
    runner->StartCoroutine(runner->Guarded("object", 0.05f));
    auto* second = GameObject::Create("Second")->AddComponent<Runner>();
    second->StartCoroutine(second->Guarded("component", 0.05f));
    Frames(1);
    // One owner dies with its object, the other as a single component. Both routines are past
    // their start and would be due in frame 3.
    GameObject::Destroy(object);
    GameObject::Destroy(second);
    // Destroy does not free the routine frames at once; the guards report during the next frame.
    EXPECT_TRUE(events.empty());
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"object released", "component released"}));
}

TEST_F(Routines, DisabledComponentKeepsItsRoutinesDeactivatedObjectLosesThem) {
    RoutineHandle ticker = runner->StartCoroutine(runner->Ticker("tick"));
    Frames(1);
    // Disabling the component does not stop the ticker, as tick@2 shows.
    runner->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@1", "tick@2"}));
    object->SetActive(false);
    EXPECT_FALSE(runner->IsRunning(ticker));
    Frames(1);
    // Reactivation does not bring the lost routine back: the list of ticks stays as it was.
    object->SetActive(true);
    runner->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@1", "tick@2"}));
}

TEST_F(Routines, DeactivatingAParentStopsRoutinesBelowIt) {
    auto* child = GameObject::Create("Child", object)->AddComponent<Runner>();
    RoutineHandle handle = child->StartCoroutine(child->Guarded("child", 0.05f));
    // Runner and child are both still enabled and alive. Deactivation above them is enough, and it
    // frees the frame at once, unlike Destroy.
    object->SetActive(false);
    EXPECT_FALSE(child->IsRunning(handle));
    EXPECT_EQ(events, std::vector<std::string>{"child released"});
}

TEST_F(Routines, StartCoroutineOnInactiveObjectIsRefusedWithAWarning) {
    LogCapture log;
    object->SetActive(false);
    RoutineHandle handle = runner->StartCoroutine(runner->Ticker("tick"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(log.Lines().size(), 1u);
    object->SetActive(true);
    // The ticker notes something only after its first wait, so frames have to pass before an empty
    // list proves that it was not started.
    Frames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutineWithOneLineNamingIt) {
    LogCapture log;
    RoutineHandle throwing = runner->StartCoroutine(runner->Throws());
    RoutineHandle ticker = runner->StartCoroutine(runner->Ticker("tick"));
    Frames(3);
    EXPECT_FALSE(runner->IsRunning(throwing));
    EXPECT_TRUE(runner->IsRunning(ticker));
    EXPECT_EQ(events, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
    // The routine is gone after the throw, so the two later frames add no further message.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.All().find("Throws"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("boom"), std::string::npos) << log.All();
}

TEST_F(Routines, ExceptionOfSubRoutineReachesItsCaller) {
    LogCapture log;
    runner->StartCoroutine(runner->CatchesChild());
    RoutineHandle uncaught = runner->StartCoroutine(runner->LetsChildThrow());
    Frames(2);
    // The caught exception lets its caller go on in the same frame, and it is not logged.
    EXPECT_EQ(events, (std::vector<std::string>{"caught inner", "parent goes on@1"}));
    EXPECT_FALSE(runner->IsRunning(uncaught));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The one line comes from the uncaught case and names the outer routine that was started, not
    // just the child that threw.
    EXPECT_NE(log.All().find("LetsChildThrow"), std::string::npos) << log.All();
}

TEST_F(Routines, RoutineStartingManyOthersWhileItRuns) {
    // The starter's own slot is out while it runs; the list of routines grows under it.
    runner->StartCoroutine(runner->Spawner(100));
    EXPECT_TRUE(events.empty());
    Frames(1);
    // One line from the starter and 100 from the routines it started. They were all started before
    // frame 1, so they resume in it, with the starter first.
    ASSERT_EQ(events.size(), 101u);
    EXPECT_EQ(events.front(), "spawner@1");
    EXPECT_EQ(events.back(), "next@1");
    Frames(1);
    // Each of them waited only once, so another frame adds nothing.
    EXPECT_EQ(events.size(), 101u);
}

}  // namespace
